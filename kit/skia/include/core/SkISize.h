// Copyright Orvo Studio authors.
#ifndef SkISize_DEFINED
#define SkISize_DEFINED

// An integer width and height; empty when either is not positive.

#include <cstdint>

struct SkISize {
  int32_t fWidth;
  int32_t fHeight;

  static constexpr SkISize Make(int32_t w, int32_t h) { return {w, h}; }
  static constexpr SkISize MakeEmpty() { return {0, 0}; }
  void set(int32_t w, int32_t h) { *this = SkISize{w, h}; }
  bool isZero() const { return 0 == fWidth && 0 == fHeight; }
  bool isEmpty() const { return fWidth <= 0 || fHeight <= 0; }
  void setEmpty() { fWidth = fHeight = 0; }
  constexpr int32_t width() const { return fWidth; }
  constexpr int32_t height() const { return fHeight; }
  constexpr int64_t area() const { return static_cast<int64_t>(fWidth) * fHeight; }
  bool equals(int32_t w, int32_t h) const { return fWidth == w && fHeight == h; }
  friend bool operator==(const SkISize& a, const SkISize& b) {
    return a.fWidth == b.fWidth && a.fHeight == b.fHeight;
  }
  friend bool operator!=(const SkISize& a, const SkISize& b) { return !(a == b); }
};

#endif  // SkISize_DEFINED
