// Copyright Orvo Studio authors.
#include "modules/desktop_capture/mouse_cursor.h"

#include <algorithm>

#include "modules/desktop_capture/basic_desktop_frame.h"

namespace webrtc {

MouseCursor::MouseCursor() = default;

MouseCursor::MouseCursor(std::unique_ptr<DesktopFrame> image, const DesktopVector& hotspot)
    : image_(std::move(image)) {
  if (image_) {
    hotspot_.set(std::clamp(hotspot.x(), 0, std::max(0, image_->size().width() - 1)),
                 std::clamp(hotspot.y(), 0, std::max(0, image_->size().height() - 1)));
  }
}

MouseCursor::~MouseCursor() = default;

std::unique_ptr<MouseCursor> MouseCursor::CopyOf(const MouseCursor& cursor) {
  return std::make_unique<MouseCursor>(
      cursor.image() ? BasicDesktopFrame::CopyOf(*cursor.image()) : nullptr, cursor.hotspot());
}

}  // namespace webrtc
