// Copyright Orvo Studio authors.
#ifndef UI_GFX_GEOMETRY_RECT_H_
#define UI_GFX_GEOMETRY_RECT_H_

// An axis-aligned rectangle in whole pixels: an origin and a Size (whose
// width and height are never negative).
// A plain value; any thread.

#include <ostream>
#include <string>

#include "ui/gfx/geometry/size.h"

namespace gfx {

class Rect {
 public:
  constexpr Rect() = default;
  constexpr explicit Rect(const Size& size) : size_(size) {}
  constexpr Rect(int x, int y, int width, int height) : x_(x), y_(y), size_(width, height) {}

  constexpr int x() const { return x_; }
  constexpr int y() const { return y_; }
  constexpr int width() const { return size_.width(); }
  constexpr int height() const { return size_.height(); }
  constexpr const Size& size() const { return size_; }
  constexpr int right() const { return x_ + size_.width(); }
  constexpr int bottom() const { return y_ + size_.height(); }
  constexpr bool IsEmpty() const { return size_.IsEmpty(); }

  // Whether `other` lies wholly inside this rectangle.
  constexpr bool Contains(const Rect& other) const {
    return other.x_ >= x_ && other.y_ >= y_ && other.right() <= right() &&
           other.bottom() <= bottom();
  }

  std::string ToString() const {
    return std::to_string(x_) + "," + std::to_string(y_) + " " + size_.ToString();
  }

  constexpr friend bool operator==(const Rect&, const Rect&) = default;

 private:
  int x_ = 0;
  int y_ = 0;
  Size size_;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.ToString();
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_RECT_H_
