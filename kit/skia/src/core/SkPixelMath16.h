// Copyright Orvo Studio authors.
#ifndef SkPixelMath16_DEFINED
#define SkPixelMath16_DEFINED

// 8-bit channel arithmetic kept in 16 bits, for loops written for the
// vectoriser: every intermediate is cast back to 16 bits, which lets it use
// 16-bit lanes (twice as many per vector as the int the language promotes
// to). Callers keep values in range: a product of two channels, or a sum of
// such products that is at most 255 * 255, as premultiplied colours give.

#include <cstdint>

namespace sk_pixel_math16 {

using U16 = uint16_t;

inline U16 Mul(U16 a, U16 b) {
  return static_cast<U16>(a * b);
}

inline U16 Inv(U16 a) {
  return static_cast<U16>(255 - a);
}

// x / 255 rounded, for x <= 255 * 255: (x + 128 + ((x + 128) >> 8)) >> 8,
// which stays below 2^16.
inline U16 Div255(U16 x) {
  x = static_cast<U16>(x + 128);
  return static_cast<U16>(static_cast<U16>(x + (x >> 8)) >> 8);
}

inline U16 Min255(U16 x) {
  return x < 255 ? x : U16{255};
}

}  // namespace sk_pixel_math16

#endif  // SkPixelMath16_DEFINED
