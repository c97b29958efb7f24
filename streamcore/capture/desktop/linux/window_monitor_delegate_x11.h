// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_LINUX_WINDOW_MONITOR_DELEGATE_X11_H_
#define STREAMCORE_CAPTURE_DESKTOP_LINUX_WINDOW_MONITOR_DELEGATE_X11_H_

// The window list of an X11 desktop, read through the window manager's EWMH
// properties: the stacking list (`_NET_CLIENT_LIST_STACKING`, bottom to top;
// a window's place in it is its layer), each window's title
// (`_NET_WM_NAME`, else `WM_NAME`), class (`WM_CLASS`, its owner name),
// owning process (`_NET_WM_PID`, whose command name is the process name),
// state (`_NET_WM_STATE`: full screen, hidden) and size. Without an X
// display, or without a window manager that publishes the list, the list is
// empty.
//
// Threading: one sequence; the X connection is made on first use there.

#include <xcb/xcb.h>

#include "streamcore/capture/desktop/window_monitor_delegate.h"

namespace streamcore {

class WindowMonitorDelegateX11 final : public WindowMonitorDelegate {
 public:
  WindowMonitorDelegateX11();
  ~WindowMonitorDelegateX11() override;

 protected:
  void RefreshWindows(WindowMap& cache) override;

 private:
  bool EnsureConnection();

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_LINUX_WINDOW_MONITOR_DELEGATE_X11_H_
