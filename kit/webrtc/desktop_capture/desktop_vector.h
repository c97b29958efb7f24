// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_DESKTOP_VECTOR_H_
#define MODULES_DESKTOP_CAPTURE_DESKTOP_VECTOR_H_

#include <cstdint>

namespace webrtc {

// A point or offset in the desktop's coordinate space (pixels, origin at the
// top-left of the root window). A plain value; any thread.
class DesktopVector {
 public:
  constexpr DesktopVector() = default;
  constexpr DesktopVector(int32_t x, int32_t y) : x_(x), y_(y) {}

  constexpr int32_t x() const { return x_; }
  constexpr int32_t y() const { return y_; }
  constexpr bool is_zero() const { return x_ == 0 && y_ == 0; }
  constexpr bool equals(const DesktopVector& other) const {
    return x_ == other.x_ && y_ == other.y_;
  }
  void set(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
  }
  constexpr DesktopVector add(const DesktopVector& other) const {
    return DesktopVector(x_ + other.x_, y_ + other.y_);
  }
  constexpr bool operator==(const DesktopVector&) const = default;

 private:
  int32_t x_ = 0;
  int32_t y_ = 0;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_DESKTOP_VECTOR_H_
