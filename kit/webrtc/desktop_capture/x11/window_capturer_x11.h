// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_X11_WINDOW_CAPTURER_X11_H_
#define MODULES_DESKTOP_CAPTURE_X11_WINDOW_CAPTURER_X11_H_

// Captures one X window from its Composite pixmap, so windows above it do
// not show. The pixmap is named again after each resize (the old one keeps
// the old size). A depth-24 window's undefined fourth byte is made opaque.
// A destroyed window is ERROR_PERMANENT; an unmapped one ERROR_TEMPORARY.
// Threading and ownership: as DesktopCapturer; owns its own X connection.

#include <xcb/xcb.h>

#include <memory>

#include "modules/desktop_capture/desktop_capturer.h"
#include "modules/desktop_capture/x11/x11_shm_image.h"

namespace webrtc {

class WindowCapturerX11 final : public DesktopCapturer {
 public:
  // Takes ownership of `connection`, which must be open and have Composite.
  WindowCapturerX11(xcb_connection_t* connection, int default_screen);
  ~WindowCapturerX11() override;

  void Start(Callback* callback) override;
  void CaptureFrame() override;
  // The window manager's client list (EWMH), titled by _NET_WM_NAME.
  bool GetSourceList(SourceList* sources) override;
  bool SelectSource(SourceId id) override;

 private:
  void ReleaseWindow();
  void Fail(Result result);

  xcb_connection_t* const connection_;
  xcb_window_t root_ = XCB_NONE;
  Callback* callback_ = nullptr;
  xcb_window_t window_ = XCB_NONE;
  uint8_t depth_ = 0;
  xcb_pixmap_t pixmap_ = XCB_NONE;
  DesktopSize pixmap_size_;
  std::unique_ptr<X11ShmImage> image_;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_X11_WINDOW_CAPTURER_X11_H_
