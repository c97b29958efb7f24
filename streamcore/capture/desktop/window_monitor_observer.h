// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_OBSERVER_H_
#define STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_OBSERVER_H_

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/desktop/window_monitor_delegate.h"
#include "streamcore/capture/desktop/window_state.h"

namespace streamcore {

// Told by the window monitor, on the sequence it registered from, which
// windows appeared, changed or went away, and which window is full screen.
class WindowMonitorObserver {
 public:
  virtual ~WindowMonitorObserver() = default;
  virtual void OnWindowChanges(const WindowChanges& changes) = 0;
  // The new full-screen window, or null when none is.
  virtual void OnFullscreenChanged(scoped_refptr<WindowState> window) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_OBSERVER_H_
