// Copyright Orvo Studio authors.
#include "Backend/System.h"

#include <QtQml/QQmlEngine>

#include "Backend/BackendServiceOwner.h"
#include "RuntimeSwitches.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "streamcore/capture/capture_device_service.h"

namespace Orvo {

// static
System* System::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<System*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new System(&owner);
}

// static
System* System::Create()
{
    System* system = Get();
    system->refreshVCDInfo();
    return system;
}

// static
System* System::create(QQmlEngine*, QJSEngine*)
{
    System* instance = Get();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

System::System(QObject* parent)
    : QObject(parent)
{
}

System::~System() = default;

void System::refreshVCDInfo()
{
    if (IsHeadlessModeEnabled() || m_vcdRefreshRunning || !streamcore::IsCaptureDeviceServiceRunning())
        return;
    auto& service = streamcore::GetVideoCaptureDeviceService();
    if (!service)
        return;
    m_vcdRefreshRunning = true;
    m_vcdInfoList.reset();
    service.AsyncCall(&streamcore::VideoCaptureDeviceService::GetDevicesInfo)
        .WithArgs(base::BindPostTaskToCurrentDefault(
            base::BindOnce(&System::onVCDInfoReceived, m_weakFactory.GetWeakPtr())));
}

void System::onVCDInfoReceived(std::vector<streamcore::VideoCaptureDeviceInfo> list)
{
    m_vcdRefreshRunning = false;
    std::string text;
    for (const streamcore::VideoCaptureDeviceInfo& info : list)
        text += "[" + info.descriptor.ToString() + "]";
    LOG(INFO) << "Received new capture device info: " << text;
    m_vcdInfoList = std::move(list);
    emit vcdInfoListChanged();
}

std::vector<streamcore::VideoCaptureDeviceInfo> System::vcdInfoList() const
{
    return m_vcdInfoList.value_or(std::vector<streamcore::VideoCaptureDeviceInfo>());
}


void System::refreshCaptureSources() { }

QVariantList System::getDisplaysForTesting() const { return {}; }

QVariantList System::getWindowsForTesting() const { return {}; }

} // namespace Orvo
