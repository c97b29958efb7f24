// Copyright Orvo Studio authors.
#include "Model/Audio/AudioContext.h"

#include <algorithm>
#include <utility>

namespace Orvo {

AudioContext::AudioContext(blink::AudioContext* audioContext, base::RepeatingClosure saveClosure,
                           RestoreContextProvider* restoreContextProvider, QObject* parent)
    : QAbstractListModel(parent)
    , m_audioContext(audioContext)
    , m_saveClosure(std::move(saveClosure))
    , m_restoreContextProvider(restoreContextProvider)
{
}

AudioContext::~AudioContext() = default;

void AudioContext::Initialize(UserPrefs* userPrefs) { m_userPrefs = userPrefs; }

void AudioContext::fadeMonitorOutputTo(float level, int milliseconds)
{
    m_monitorLevel = std::clamp(level, 0.0f, 1.0f);
    m_lastFadeMilliseconds = milliseconds;
}

int AudioContext::rowCount(const QModelIndex&) const { return 0; }

QVariant AudioContext::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
