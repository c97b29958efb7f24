// Copyright Orvo Studio authors.
#include "Model/Audio/AudioDeviceDescription.h"

#include <utility>

namespace Orvo {

namespace {

constexpr char kTestDeviceName[] = "OrvoStudioTestDevice";
// The platform names a default entry " - " + the real device's name, the
// localized prefix being empty here.
constexpr QLatin1StringView kDefaultEntryPrefix(" - ");

} // namespace

AudioDeviceDescription::AudioDeviceDescription(
    media::AudioDeviceDescription description, bool isInputDevice)
    : m_description(std::move(description))
    , m_isInputDevice(isInputDevice)
{
}

// static
AudioDeviceDescription AudioDeviceDescription::GetTestInputDeviceDescription()
{
    return AudioDeviceDescription(
        media::AudioDeviceDescription(kTestDeviceName, kTestDeviceName, std::string()), true);
}

QString AudioDeviceDescription::deviceName() const
{
    QString name = QString::fromStdString(m_description.device_name);
    const bool isDefault = isDefaultDevice();
    if (!isDefault && !isCommunicationsDevice())
        return name;
    if (name.startsWith(kDefaultEntryPrefix))
        name.remove(0, kDefaultEntryPrefix.size());
    const QString pattern = isDefault ? QStringLiteral("Default %0 Device ( %1 )")
                                      : QStringLiteral("Default %0 Communications Device ( %1 )");
    return pattern.arg(m_isInputDevice ? QStringLiteral("Input") : QStringLiteral("Output"))
        .arg(name);
}

QString AudioDeviceDescription::uniqueId() const
{
    return QString::fromStdString(m_description.unique_id);
}

QString AudioDeviceDescription::groupId() const
{
    return QString::fromStdString(m_description.group_id);
}

bool AudioDeviceDescription::isDefaultDevice() const
{
    return m_description.unique_id.empty()
        || m_description.unique_id == media::AudioDeviceDescription::kDefaultDeviceId;
}

bool AudioDeviceDescription::isCommunicationsDevice() const
{
    return m_description.unique_id == media::AudioDeviceDescription::kCommunicationsDeviceId;
}

bool AudioDeviceDescription::isEquivalentConfiguration(const AudioDeviceDescription& other) const
{
    return m_description.unique_id == other.m_description.unique_id
        && m_isInputDevice == other.m_isInputDevice;
}

bool operator==(const AudioDeviceDescription& a, const AudioDeviceDescription& b)
{
    return a.m_description.device_name == b.m_description.device_name
        && a.m_description.unique_id == b.m_description.unique_id
        && a.m_description.group_id == b.m_description.group_id
        && a.m_isInputDevice == b.m_isInputDevice;
}

} // namespace Orvo
