// Copyright Orvo Studio authors.
#include "Backend/FrameEffectSettings.h"

namespace Orvo {

FrameEffectSettings::FrameEffectSettings(QObject* parent)
    : QObject(parent)
{
    connect(&m_background, &BackgroundEffectSettings::changed, this, &FrameEffectSettings::changed);
}

FrameEffectSettings::~FrameEffectSettings() = default;

void FrameEffectSettings::storeTo(base::Value::Dict& dict) const
{
    if (m_background.isDefault())
        return;
    base::Value::Dict background;
    m_background.storeTo(background);
    dict.Set("background", std::move(background));
}

void FrameEffectSettings::restoreFrom(const base::Value::Dict& dict)
{
    if (const base::Value::Dict* background = dict.FindDict("background")) {
        m_background.restoreFrom(*background);
        return;
    }
    m_background.setValues({});
}

} // namespace Orvo
