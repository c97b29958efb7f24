// Copyright Orvo Studio authors.
#include "Backend/System.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include "Backend/AudioContextModel.h"
#include "Backend/BackendServiceOwner.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"
#include "media/audio/pulse/pulse_device_monitor.h"

namespace Orvo {

// static
System* System::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<System*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new System(&owner);
}

// static
System* System::Create() { return Get(); }

// static
System* System::create(QQmlEngine*, QJSEngine*)
{
    System* instance = Get();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

namespace {
// A device that appears brings its source, its sink and a default change:
// one refresh answers them all.
constexpr int kAudioDeviceDebounceMs = 250;
} // namespace

System::System(QObject* parent)
    : QObject(parent)
{
    m_audioDeviceDebounce.setSingleShot(true);
    m_audioDeviceDebounce.setInterval(kAudioDeviceDebounceMs);
    connect(&m_audioDeviceDebounce, &QTimer::timeout, this, &System::OnDevicesChanged);
}

System::~System() = default;

void System::watchAudioDevices()
{
    if (m_audioDeviceMonitor)
        return;
    m_audioDeviceMonitor = media::PulseDeviceMonitor::Start(
        // An event still queued when the system service is gone does nothing.
        base::BindRepeating(
            [](QPointer<QTimer> debounce) {
                if (debounce)
                    debounce->start();
            },
            QPointer<QTimer>(&m_audioDeviceDebounce)),
        base::SequencedTaskRunner::GetCurrentDefault(), base::Seconds(2));
}

void System::OnDevicesChanged()
{
    VLOG(1) << "Audio devices changed";
    AudioContextModel::Get()->refreshDevices();
}

void System::refreshVCDInfo() { }

void System::refreshCaptureSources() { }

QVariantList System::getDisplaysForTesting() const { return {}; }

QVariantList System::getWindowsForTesting() const { return {}; }

} // namespace Orvo
