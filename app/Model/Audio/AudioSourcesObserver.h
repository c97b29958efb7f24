// Copyright Orvo Studio authors.
#pragma once

// The device lists audio tracks follow: the system's input and output
// devices, replaced as a whole when the system reports a change.
//
// Threading: main thread only.
// Ownership: owned by the audio context model; tracks borrow it.

#include <QtCore/QList>
#include <QtCore/QObject>

#include "Model/Audio/AudioDeviceDescription.h"

namespace Orvo {

class AudioSourcesObserver : public QObject
{
    Q_OBJECT

public:
    explicit AudioSourcesObserver(QObject* parent = nullptr);
    ~AudioSourcesObserver() override;

    const QList<AudioDeviceDescription>& inputDevices() const { return m_inputDevices; }
    const QList<AudioDeviceDescription>& outputDevices() const { return m_outputDevices; }
    // Each emits its signal on every answer, also an unchanged one: a device
    // that went and came back between two answers is news to a track that
    // stopped meanwhile.
    void setInputDevices(const QList<AudioDeviceDescription>& devices);
    void setOutputDevices(const QList<AudioDeviceDescription>& devices);

signals:
    void inputDevicesChanged();
    void outputDevicesChanged();

private:
    QList<AudioDeviceDescription> m_inputDevices;
    QList<AudioDeviceDescription> m_outputDevices;
};

} // namespace Orvo
