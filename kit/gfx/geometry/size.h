// Copyright Orvo Studio authors.
#ifndef UI_GFX_GEOMETRY_SIZE_H_
#define UI_GFX_GEOMETRY_SIZE_H_

// A width and a height in whole pixels. Negative values are clamped to 0 on
// construction and in the setters, so an area is never negative.
// A plain value; any thread.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

namespace gfx {

class Size {
 public:
  constexpr Size() = default;
  constexpr Size(int width, int height)
      : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }
  constexpr void set_width(int width) { width_ = std::max(width, 0); }
  constexpr void set_height(int height) { height_ = std::max(height, 0); }

  constexpr bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  // Area in 64 bits: a 2^31 x 2^31 size does not overflow.
  constexpr int64_t Area64() const { return int64_t{width_} * height_; }

  std::string ToString() const { return std::to_string(width_) + "x" + std::to_string(height_); }

  constexpr friend bool operator==(const Size&, const Size&) = default;
  // Width first, then height: the order the frame sink sorts requested sizes in.
  constexpr friend std::strong_ordering operator<=>(const Size& a, const Size& b) {
    if (auto c = a.width_ <=> b.width_; c != 0)
      return c;
    return a.height_ <=> b.height_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Size& size) {
  return out << size.ToString();
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_SIZE_H_
