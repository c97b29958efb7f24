// Copyright Orvo Studio authors.
#include "Model/ExperimentalFeatures.h"

namespace Orvo {

ExperimentalFeatures::ExperimentalFeatures() = default;

ExperimentalFeatures::~ExperimentalFeatures() = default;

void ExperimentalFeatures::set(bool& flag, bool on, void (ExperimentalFeatures::*changed)())
{
    if (flag == on)
        return;
    flag = on;
    emit(this->*changed)();
    emit optionsChanged();
}

void ExperimentalFeatures::setDisplayCaptureCursorZoom(bool on)
{
    set(m_displayCaptureCursorZoom, on, &ExperimentalFeatures::displayCaptureCursorZoomChanged);
}

void ExperimentalFeatures::setImprovedRTMP(bool on)
{
    set(m_improvedRTMP, on, &ExperimentalFeatures::improvedRTMPChanged);
}

void ExperimentalFeatures::setOrvo2Orvo(bool on)
{
    set(m_orvo2Orvo, on, &ExperimentalFeatures::orvo2OrvoChanged);
}

void ExperimentalFeatures::setRadialSceneSwitcher(bool on)
{
    set(m_radialSceneSwitcher, on, &ExperimentalFeatures::radialSceneSwitcherChanged);
}

void ExperimentalFeatures::setVst3Support(bool on)
{
    set(m_vst3Support, on, &ExperimentalFeatures::vst3SupportChanged);
}

void ExperimentalFeatures::setUseLiveAF(bool on)
{
    set(m_useLiveAF, on, &ExperimentalFeatures::useLiveAFChanged);
}

} // namespace Orvo
