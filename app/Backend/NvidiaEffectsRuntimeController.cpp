// Copyright Orvo Studio authors.
#include "Backend/NvidiaEffectsRuntimeController.h"

#include "streamcore/platform.h"

namespace Orvo {

BASE_FEATURE(kWindowsCameraEffects, "WindowsCameraEffects", base::FEATURE_ENABLED_BY_DEFAULT);

NvidiaEffectsRuntimeController::NvidiaEffectsRuntimeController(QObject* parent)
    : QObject(parent)
{
}

NvidiaEffectsRuntimeController::~NvidiaEffectsRuntimeController() = default;

void NvidiaEffectsRuntimeController::start()
{
    if (m_started || streamcore::IsInTest() || !base::FeatureList::IsEnabled(kWindowsCameraEffects))
        return;
    m_started = true;
    m_state = State::Starting;
    emit changed();
}

} // namespace Orvo
