// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_MOUSE_CURSOR_H_
#define MODULES_DESKTOP_CAPTURE_MOUSE_CURSOR_H_

#include <memory>

#include "modules/desktop_capture/desktop_frame.h"
#include "modules/desktop_capture/desktop_vector.h"

namespace webrtc {

// A cursor shape: its image (straight-alpha BGRA) and the hotspot, the pixel
// of the image that sits at the pointer's position. Owns its image.
class MouseCursor {
 public:
  MouseCursor();
  // `hotspot` is clamped into the image so drawing at it never reads outside.
  MouseCursor(std::unique_ptr<DesktopFrame> image, const DesktopVector& hotspot);
  ~MouseCursor();

  static std::unique_ptr<MouseCursor> CopyOf(const MouseCursor& cursor);

  const DesktopFrame* image() const { return image_.get(); }
  const DesktopVector& hotspot() const { return hotspot_; }

 private:
  std::unique_ptr<DesktopFrame> image_;
  DesktopVector hotspot_;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_MOUSE_CURSOR_H_
