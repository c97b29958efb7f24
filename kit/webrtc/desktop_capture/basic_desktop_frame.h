// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_BASIC_DESKTOP_FRAME_H_
#define MODULES_DESKTOP_CAPTURE_BASIC_DESKTOP_FRAME_H_

#include <memory>

#include "modules/desktop_capture/desktop_frame.h"

namespace webrtc {

// A tightly packed frame (stride = width x 4) that owns its zero-filled heap
// pixels. Used as a copy target and for frames that outlive the capturer's
// shared-memory image.
class BasicDesktopFrame final : public DesktopFrame {
 public:
  explicit BasicDesktopFrame(DesktopSize size);
  ~BasicDesktopFrame() override;

  // A packed copy of `frame`'s pixels and its position, time and scale.
  static std::unique_ptr<DesktopFrame> CopyOf(const DesktopFrame& frame);
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_BASIC_DESKTOP_FRAME_H_
