// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_X11_SCREEN_CAPTURER_X11_H_
#define MODULES_DESKTOP_CAPTURE_X11_SCREEN_CAPTURER_X11_H_

// Captures a whole X screen (its root window) through MIT-SHM. A root that
// changes size (RandR) gets a new shared image at the next frame.
// Threading and ownership: as DesktopCapturer; owns its own X connection.

#include <xcb/xcb.h>

#include <memory>

#include "modules/desktop_capture/desktop_capturer.h"
#include "modules/desktop_capture/x11/x11_shm_image.h"

namespace webrtc {

class ScreenCapturerX11 final : public DesktopCapturer {
 public:
  // The id that selects the connection's default screen.
  static constexpr SourceId kFullDesktopScreenId = -1;

  // Takes ownership of `connection`, which must be open.
  explicit ScreenCapturerX11(xcb_connection_t* connection, int default_screen);
  ~ScreenCapturerX11() override;

  void Start(Callback* callback) override;
  void CaptureFrame() override;
  bool GetSourceList(SourceList* sources) override;
  bool SelectSource(SourceId id) override;

 private:
  xcb_connection_t* const connection_;
  xcb_window_t root_ = XCB_NONE;
  uint8_t root_depth_ = 0;
  Callback* callback_ = nullptr;
  std::unique_ptr<X11ShmImage> image_;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_X11_SCREEN_CAPTURER_X11_H_
