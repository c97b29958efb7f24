// Copyright Orvo Studio authors.
#include "Model/Audio/AudioSourcesObserver.h"

namespace Orvo {

AudioSourcesObserver::AudioSourcesObserver(QObject* parent)
    : QObject(parent)
{
}

AudioSourcesObserver::~AudioSourcesObserver() = default;

void AudioSourcesObserver::setInputDevices(const QList<AudioDeviceDescription>& devices)
{
    m_inputDevices = devices;
    emit inputDevicesChanged();
}

void AudioSourcesObserver::setOutputDevices(const QList<AudioDeviceDescription>& devices)
{
    m_outputDevices = devices;
    emit outputDevicesChanged();
}

} // namespace Orvo
