// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_IMPL_H_
#define STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_IMPL_H_

// The polling half of the window monitor: every interval it asks its
// platform delegate what changed and which window is full screen, and posts
// what it found to the owner's sequence. A poll that finds nothing posts
// nothing; a window that stays full screen is reported once.
//
// Threading: lives on the monitor's own sequence; its callbacks are posted
// to the owner's task runner.

#include <memory>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "streamcore/capture/desktop/window_monitor_delegate.h"

namespace streamcore {

class WindowMonitorServiceImpl {
 public:
  using WindowChangesCallback = base::RepeatingCallback<void(const WindowChanges&)>;
  using FullscreenCallback = base::RepeatingCallback<void(scoped_refptr<WindowState>)>;

  WindowMonitorServiceImpl(base::TimeDelta poll_interval,
                           scoped_refptr<base::SequencedTaskRunner> owner_task_runner,
                           WindowChangesCallback on_window_changes,
                           FullscreenCallback on_fullscreen_changed,
                           std::unique_ptr<WindowMonitorDelegate> delegate);
  ~WindowMonitorServiceImpl();

  void StartMonitoring();
  void StopMonitoring();

 private:
  void OnTrackedWindowPollTimer();
  void CheckForFullscreenChanges();

  const base::TimeDelta poll_interval_;
  const scoped_refptr<base::SequencedTaskRunner> owner_task_runner_;
  base::RepeatingTimer timer_;
  std::unique_ptr<WindowMonitorDelegate> delegate_;
  scoped_refptr<WindowState> fullscreen_window_;
  WindowChangesCallback on_window_changes_;
  FullscreenCallback on_fullscreen_changed_;
  base::WeakPtrFactory<WindowMonitorServiceImpl> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_IMPL_H_
