// Copyright Orvo Studio authors.
#include "LogUtils.h"

#include <QtCore/QJsonDocument>

#include "base/strings/stringprintf.h"
#include "base/system/sys_info.h"

#ifndef ORVO_SOURCE_REVISION
#define ORVO_SOURCE_REVISION "000000000"
#endif

namespace Orvo {

namespace {

constexpr int kMajor = 0;
constexpr int kMinor = 10;
constexpr int kBuild = 7;
constexpr int kPatch = 7;

} // namespace

QString GetFullVersionString()
{
    return QStringLiteral("%1.%2.%3.%4-%5")
        .arg(kMajor)
        .arg(kMinor)
        .arg(kBuild)
        .arg(kPatch)
        .arg(QStringLiteral(ORVO_SOURCE_REVISION));
}

QJsonObject GetVersionInfoObject()
{
    return {
        { QStringLiteral("major"), kMajor },
        { QStringLiteral("minor"), kMinor },
        { QStringLiteral("build"), kBuild },
        { QStringLiteral("patch"), kPatch },
        { QStringLiteral("revision"), QStringLiteral(ORVO_SOURCE_REVISION) },
        { QStringLiteral("full"), GetFullVersionString() },
    };
}

QString GetVersionInfoAsJsonString()
{
    return QString::fromUtf8(QJsonDocument(GetVersionInfoObject()).toJson(QJsonDocument::Indented));
}

QString GetStartupInfoBlock()
{
    const std::string block = base::StringPrintf(
        "\n==================== Orvo Studio ====================\n"
        "Version: %s\n"
        "OS: %s %s (%s)\n"
        "Hardware: %s\n"
        "CPU: %s, %d processors\n"
        "Memory: %llu MB\n"
        "=====================================================",
        GetFullVersionString().toStdString().c_str(), base::SysInfo::OperatingSystemName().c_str(),
        base::SysInfo::OperatingSystemVersion().c_str(),
        base::SysInfo::OperatingSystemArchitecture().c_str(),
        base::SysInfo::HardwareModelName().c_str(), base::SysInfo::CPUModelName().c_str(),
        base::SysInfo::NumberOfProcessors(),
        static_cast<unsigned long long>(base::SysInfo::AmountOfPhysicalMemory() / (1024 * 1024)));
    return QString::fromStdString(block);
}

} // namespace Orvo
