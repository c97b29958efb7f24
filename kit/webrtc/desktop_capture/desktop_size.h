// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_DESKTOP_SIZE_H_
#define MODULES_DESKTOP_CAPTURE_DESKTOP_SIZE_H_

#include <cstdint>

namespace webrtc {

// Width and height of a frame or window in pixels. A plain value; any thread.
class DesktopSize {
 public:
  constexpr DesktopSize() = default;
  constexpr DesktopSize(int32_t width, int32_t height) : width_(width), height_(height) {}

  constexpr int32_t width() const { return width_; }
  constexpr int32_t height() const { return height_; }
  // A side of 0 or below leaves no pixel to capture.
  constexpr bool is_empty() const { return width_ <= 0 || height_ <= 0; }
  constexpr bool equals(const DesktopSize& other) const {
    return width_ == other.width_ && height_ == other.height_;
  }
  constexpr bool operator==(const DesktopSize&) const = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_DESKTOP_SIZE_H_
