// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_monitor_service_impl.h"

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_macros.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

WindowMonitorServiceImpl::WindowMonitorServiceImpl(
    base::TimeDelta poll_interval,
    scoped_refptr<base::SequencedTaskRunner> owner_task_runner,
    WindowChangesCallback on_window_changes,
    FullscreenCallback on_fullscreen_changed,
    std::unique_ptr<WindowMonitorDelegate> delegate)
    : poll_interval_(poll_interval),
      owner_task_runner_(std::move(owner_task_runner)),
      delegate_(std::move(delegate)),
      on_window_changes_(std::move(on_window_changes)),
      on_fullscreen_changed_(std::move(on_fullscreen_changed)) {
  VLOG(2) << "WindowMonitorServiceImpl created with tracked_window_poll_interval: "
          << poll_interval_.InMilliseconds() << " ms";
}

WindowMonitorServiceImpl::~WindowMonitorServiceImpl() = default;

void WindowMonitorServiceImpl::StartMonitoring() {
  timer_.Start(FROM_HERE, poll_interval_,
               base::BindRepeating(&WindowMonitorServiceImpl::OnTrackedWindowPollTimer,
                                   weak_factory_.GetWeakPtr()));
  OnTrackedWindowPollTimer();
}

void WindowMonitorServiceImpl::StopMonitoring() {
  timer_.Stop();
  fullscreen_window_ = nullptr;
}

void WindowMonitorServiceImpl::OnTrackedWindowPollTimer() {
  TRACE_EVENT0("capture", "WindowMonitorServiceImpl::OnTrackedWindowPollTimer");
  const base::TimeTicks start = base::TimeTicks::Now();
  WindowChanges changes = delegate_->GetWindowChanges();
  UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES("streamcore.DisplayCapture.WindowEnumeration",
                                          base::TimeTicks::Now() - start, base::Microseconds(1),
                                          base::Seconds(1), 50);
  if (!changes.empty())
    owner_task_runner_->PostTask(FROM_HERE, base::BindOnce(on_window_changes_, std::move(changes)));
  CheckForFullscreenChanges();
}

void WindowMonitorServiceImpl::CheckForFullscreenChanges() {
  scoped_refptr<WindowState> fullscreen;
  for (const scoped_refptr<WindowState>& window : delegate_->GetAllWindows()) {
    if (window->is_fullscreen()) {
      fullscreen = window;
      break;
    }
  }
  VLOG(3) << "Fullscreen window check complete. New fullscreen: "
          << (fullscreen ? fullscreen->process_name() : std::string("none"));
  const bool changed = !fullscreen != !fullscreen_window_ ||
                       (fullscreen && fullscreen->id() != fullscreen_window_->id());
  if (!changed)
    return;
  fullscreen_window_ = fullscreen;
  owner_task_runner_->PostTask(FROM_HERE, base::BindOnce(on_fullscreen_changed_, fullscreen));
}

}  // namespace streamcore
