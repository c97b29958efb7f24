// Copyright Orvo Studio authors.
#pragma once

// Names one audio device of the computer, input or output, the way the
// device lists, the audio tracks, the preferences and the device pickers
// exchange it: the platform's description plus whether it is an input, and
// the name the user sees ("Default Output Device ( N )" for the system
// default entry).
//
// Guarantees: a default-constructed description is an input device with
// empty texts. Equality compares name, unique id, group id and direction;
// equivalence only unique id and direction (the same device under another
// name after a reconnect).
//
// The value itself; it is not registered as a QML value type and no sources
// observer fills it yet.
//
// Threading: a value; main thread by use.

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "media/audio/audio_device_description.h"

namespace Orvo {

class AudioDeviceDescription
{
    Q_GADGET
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(QString uniqueId READ uniqueId CONSTANT)
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool isDefaultDevice READ isDefaultDevice CONSTANT)
    Q_PROPERTY(bool isCommunicationsDevice READ isCommunicationsDevice CONSTANT)
    Q_PROPERTY(bool isInputDevice READ isInputDevice CONSTANT)

public:
    AudioDeviceDescription() = default;
    AudioDeviceDescription(media::AudioDeviceDescription description, bool isInputDevice);

    // The device a test run captures from instead of a real one.
    static AudioDeviceDescription GetTestInputDeviceDescription();

    QString deviceName() const;
    QString uniqueId() const;
    QString groupId() const;
    // An empty unique id also means the system default.
    bool isDefaultDevice() const;
    bool isCommunicationsDevice() const;
    bool isInputDevice() const { return m_isInputDevice; }

    bool isEquivalentConfiguration(const AudioDeviceDescription& other) const;
    Q_INVOKABLE bool isEquivalentConfiguration_qml(const Orvo::AudioDeviceDescription& other) const
    {
        return isEquivalentConfiguration(other);
    }

    const media::AudioDeviceDescription& platformDescription() const { return m_description; }

    friend bool operator==(const AudioDeviceDescription& a, const AudioDeviceDescription& b);

private:
    media::AudioDeviceDescription m_description;
    bool m_isInputDevice = true;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::AudioDeviceDescription)
