// Copyright Orvo Studio authors.
#include "Backend/System.h"

#include <algorithm>

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include "Backend/AudioContextModel.h"
#include "Backend/BackendServiceOwner.h"
#include "RuntimeSwitches.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/task/thread_pool.h"
#include "streamcore/capture/capture_device_service.h"
#include "ui/display/randr_display_source.h"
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
System* System::Create()
{
    System* system = Get();
    // The cameras are asked for by the session once start-up settles.
    system->refreshCaptureSources();
    system->startWindowMonitor();
    return system;
}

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

System::~System()
{
    if (m_windowMonitor) {
        m_windowMonitor->RemoveObserver(this);
        m_windowMonitor->Shutdown();
    }
}

void System::startWindowMonitor()
{
    // Windows exist only on an X display; a headless run shows none.
    if (m_windowMonitor || IsHeadlessModeEnabled() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_windowMonitor = streamcore::WindowMonitorService::Create();
    m_windowMonitor->AddObserver(this);
    m_windowMonitor->StartMonitoring();
}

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


void System::refreshCaptureSources()
{
    if (IsHeadlessModeEnabled() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Reading RandR makes X round trips: never on this thread.
    base::ThreadPool::PostTaskAndReplyWithResult(FROM_HERE, { base::MayBlock() },
        base::BindOnce([] {
            auto displays = display::RandrDisplaySource::ReadDisplay(std::string());
            if (!displays.has_value()) {
                LOG(WARNING) << "Could not list displays: "
                             << display::RandrDisplayErrorToString(displays.error());
                return std::vector<display::Display>();
            }
            return std::move(displays.value());
        }),
        base::BindOnce(&System::onDisplaysRead, m_weakFactory.GetWeakPtr()));
}

void System::onDisplaysRead(std::vector<display::Display> displays)
{
    m_displays = std::move(displays);
    emit captureSourcesChanged();
}

CaptureSource System::windowSource(const streamcore::WindowState& window) const
{
    const QString id = QString::number(window.id());
    CaptureSource source(id, id, QString::fromStdString(window.window_title()), /*isDisplay=*/false);
    source.updateDisplayInfo(m_displays, std::nullopt);
    return source;
}

QVariantList System::captureSources() const
{
    QVariantList sources;
    for (const display::Display& display : m_displays) {
        CaptureSource source(QString::fromStdString(display.unique_id()),
            QString::number(display.id()), QString::fromStdString(display.label()),
            /*isDisplay=*/true);
        source.updateDisplayInfo(m_displays, std::nullopt);
        sources.append(QVariant::fromValue(source));
    }
    std::vector<const streamcore::WindowState*> windows;
    for (const auto& [id, window] : m_windows)
        windows.push_back(window.get());
    std::sort(windows.begin(), windows.end(),
        [](const auto* a, const auto* b) { return a->layer > b->layer; });
    for (const streamcore::WindowState* window : windows)
        sources.append(QVariant::fromValue(windowSource(*window)));
    return sources;
}

CaptureSource System::fullscreenWindow() const
{
    return m_fullscreenWindow ? windowSource(*m_fullscreenWindow) : CaptureSource();
}

std::optional<CaptureSource> System::findWindow(int64_t id) const
{
    const auto found = m_windows.find(id);
    if (found == m_windows.end())
        return std::nullopt;
    return windowSource(*found->second);
}

std::optional<CaptureSource> System::findWindowByTitle(const QString& title) const
{
    const streamcore::WindowState* best = nullptr;
    for (const auto& [id, window] : m_windows) {
        if (QString::fromStdString(window->window_title()) == title
            && (!best || window->layer > best->layer))
            best = window.get();
    }
    return best ? std::optional<CaptureSource>(windowSource(*best)) : std::nullopt;
}

void System::OnWindowChanges(const streamcore::WindowChanges& changes)
{
    m_hasWindowList = true;
    for (const auto& window : changes.added)
        m_windows[window->id()] = window;
    for (const auto& window : changes.updated)
        m_windows[window->id()] = window;
    for (const auto& window : changes.removed)
        m_windows.erase(window->id());
    emit captureSourcesChanged();
}

void System::OnFullscreenChanged(scoped_refptr<streamcore::WindowState> window)
{
    m_fullscreenWindow = std::move(window);
    emit fullscreenStateChanged();
}

QVariantList System::getDisplaysForTesting() const
{
    QVariantList displays;
    for (const QVariant& source : captureSources()) {
        if (source.value<CaptureSource>().isDisplay())
            displays.append(source);
    }
    return displays;
}

QVariantList System::getWindowsForTesting() const
{
    QVariantList windows;
    for (const QVariant& source : captureSources()) {
        if (!source.value<CaptureSource>().isDisplay())
            windows.append(source);
    }
    return windows;
}

} // namespace Orvo
