// Copyright Orvo Studio authors.
#include "src/core/SkRowKernels.h"

#include <algorithm>
#include <cstring>

#include <libyuv/planar_functions.h>

#include "src/core/SkPixelMath16.h"

// Pointer parameters are __restrict (outputs never overlap inputs, as the
// header says): without it the vectoriser adds a scalar copy of each loop for
// overlapping arrays.

namespace {

using namespace sk_pixel_math16;

// Bytes of a run of pixels, for loops that work channel by channel.
inline const uint8_t* Bytes(const uint32_t* p) {
  return reinterpret_cast<const uint8_t*>(p);
}
inline uint8_t* Bytes(uint32_t* p) {
  return reinterpret_cast<uint8_t*>(p);
}

// Pixels per block of the source-over loop; blocks that are all opaque or
// all transparent skip the arithmetic.
constexpr int kBlock = 8;

// Source-over of `count` pixels channel by channel, without the block test.
inline void SrcOverPixels(const uint8_t* __restrict s, uint8_t* __restrict d, int count) {
  for (int k = 0; k < count; ++k) {
    const U16 inverse = Inv(s[k * 4 + 3]);
    for (int c = 0; c < 4; ++c) {
      const int i = k * 4 + c;
      d[i] = static_cast<uint8_t>(Min255(static_cast<U16>(s[i] + Div255(Mul(d[i], inverse)))));
    }
  }
}

// The masked kernels for a run of source pixels (kStep 1) or one solid
// colour (kStep 0); the step is a constant so that both loops vectorise.
template <int kStep>
inline void SrcOverMask(const uint8_t* __restrict s,
                        const uint8_t* __restrict coverage,
                        uint8_t* __restrict d,
                        int count) {
  for (int k = 0; k < count; ++k) {
    const U16 c = coverage[k];
    const U16 inverse = Inv(Div255(Mul(s[k * kStep * 4 + 3], c)));
    for (int ch = 0; ch < 4; ++ch) {
      const int i = k * 4 + ch;
      const U16 scaled = Div255(Mul(s[k * kStep * 4 + ch], c));
      d[i] = static_cast<uint8_t>(Min255(static_cast<U16>(scaled + Div255(Mul(d[i], inverse)))));
    }
  }
}

template <int kStep>
inline void SrcMask(const uint8_t* __restrict s,
                    const uint8_t* __restrict coverage,
                    uint8_t* __restrict d,
                    int count) {
  for (int k = 0; k < count; ++k) {
    const U16 c = coverage[k];
    for (int ch = 0; ch < 4; ++ch) {
      const int i = k * 4 + ch;
      d[i] = static_cast<uint8_t>(Min255(
          static_cast<U16>(Div255(Mul(s[k * kStep * 4 + ch], c)) + Div255(Mul(d[i], Inv(c))))));
    }
  }
}

}  // namespace

namespace {

inline bool AllOpaque(const uint32_t* pixels, int count) {
  uint32_t all = 0xFFFFFFFF;
  for (int i = 0; i < count; ++i)
    all &= pixels[i];
  return (all >> 24) == 0xFF;
}

}  // namespace

SK_ROW_KERNEL
void SkSrcOverRowN32(const uint32_t* __restrict src, uint32_t* __restrict dst, int count) {
  // Rows of opaque images are common: one test and one copy for the row.
  if (AllOpaque(src, count)) {
    std::memcpy(dst, src, sizeof(uint32_t) * static_cast<size_t>(count));
    return;
  }
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    uint32_t all = 0xFFFFFFFF, any = 0;
    for (int k = 0; k < kBlock; ++k) {
      all &= src[i + k];
      any |= src[i + k];
    }
    if ((all >> 24) == 0xFF) {
      std::memcpy(dst + i, src + i, sizeof(uint32_t) * kBlock);
    } else if (any != 0) {
      SrcOverPixels(Bytes(src + i), Bytes(dst + i), kBlock);
    }
  }
  SrcOverPixels(Bytes(src + i), Bytes(dst + i), count - i);
}

SK_ROW_KERNEL
void SkSrcOverSolidRowN32(uint32_t solid, uint32_t* __restrict dst, int count) {
  const U16 inverse = Inv(static_cast<U16>(solid >> 24));
  const uint8_t s[4] = {static_cast<uint8_t>(solid), static_cast<uint8_t>(solid >> 8),
                        static_cast<uint8_t>(solid >> 16), static_cast<uint8_t>(solid >> 24)};
  uint8_t* __restrict d = Bytes(dst);
  for (int k = 0; k < count; ++k) {
    for (int c = 0; c < 4; ++c) {
      const int i = k * 4 + c;
      d[i] = static_cast<uint8_t>(Min255(static_cast<U16>(s[c] + Div255(Mul(d[i], inverse)))));
    }
  }
}

SK_ROW_KERNEL
void SkSrcOverMaskRowN32(const uint32_t* __restrict src,
                         const uint8_t* __restrict coverage,
                         uint32_t* __restrict dst,
                         int count) {
  SrcOverMask<1>(Bytes(src), coverage, Bytes(dst), count);
}

SK_ROW_KERNEL
void SkSrcOverSolidMaskRowN32(uint32_t solid,
                              const uint8_t* __restrict coverage,
                              uint32_t* __restrict dst,
                              int count) {
  SrcOverMask<0>(Bytes(&solid), coverage, Bytes(dst), count);
}

SK_ROW_KERNEL
void SkSrcMaskRowN32(const uint32_t* __restrict src,
                     const uint8_t* __restrict coverage,
                     uint32_t* __restrict dst,
                     int count) {
  SrcMask<1>(Bytes(src), coverage, Bytes(dst), count);
}

SK_ROW_KERNEL
void SkSrcSolidMaskRowN32(uint32_t solid,
                          const uint8_t* __restrict coverage,
                          uint32_t* __restrict dst,
                          int count) {
  SrcMask<0>(Bytes(&solid), coverage, Bytes(dst), count);
}

namespace {

// Whether all of 8 bytes are zero, in one load.
inline bool EightZeros(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word == 0;
}

}  // namespace

SK_ROW_KERNEL
void SkCoverageExtent(const uint8_t* coverage, int count, int* first, int* end, bool* full) {
  int f = 0;
  while (f + 8 <= count && EightZeros(coverage + f))
    f += 8;
  while (f < count && coverage[f] == 0)
    ++f;
  if (f == count) {
    *first = *end = count;
    *full = false;
    return;
  }
  int e = count;
  while (e - 8 >= f && EightZeros(coverage + e - 8))
    e -= 8;
  while (coverage[e - 1] == 0)
    --e;
  uint8_t all = 0xFF;
  for (int i = f; i < e; ++i)
    all &= coverage[i];
  *first = f;
  *end = e;
  *full = all == 0xFF;
}

SK_ROW_KERNEL
void SkFullRun(const uint8_t* coverage, int count, int* first, int* end) {
  int f = 0;
  while (f < count && coverage[f] != 255)
    ++f;
  int e = count;
  while (e > f && coverage[e - 1] != 255)
    --e;
  uint8_t all = 0xFF;
  for (int i = f; i < e; ++i)
    all &= coverage[i];
  if (f >= e || all != 0xFF) {
    *first = *end = count;
    return;
  }
  *first = f;
  *end = e;
}

SK_ROW_KERNEL
void SkFillRowN32(uint32_t color, uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i)
    dst[i] = color;
}

SK_ROW_KERNEL
void SkSetOpaqueRowN32(uint32_t* pixels, int count) {
  for (int i = 0; i < count; ++i)
    pixels[i] |= 0xFF000000u;
}

// The gathers stay scalar (no AVX2 clone): vector gathers are slower than
// plain loads on CPUs with the gather-data-sampling mitigation.
void SkGatherQuadsN32(const uint32_t* __restrict pixels,
                      int32_t stride,
                      const int32_t* __restrict row,
                      const int32_t* __restrict column,
                      int count,
                      uint32_t* __restrict topLeft,
                      uint32_t* __restrict topRight,
                      uint32_t* __restrict bottomLeft,
                      uint32_t* __restrict bottomRight) {
  // Each pair of neighbours in one 64-bit load.
  for (int k = 0; k < count; ++k) {
    const int32_t offset = row[k] * stride + column[k];
    uint64_t top, bottom;
    std::memcpy(&top, pixels + offset, sizeof(top));
    std::memcpy(&bottom, pixels + offset + stride, sizeof(bottom));
    topLeft[k] = static_cast<uint32_t>(top);
    topRight[k] = static_cast<uint32_t>(top >> 32);
    bottomLeft[k] = static_cast<uint32_t>(bottom);
    bottomRight[k] = static_cast<uint32_t>(bottom >> 32);
  }
}

void SkGatherPairsN32(const uint32_t* __restrict row,
                      const int32_t* __restrict index,
                      int32_t base,
                      int count,
                      uint32_t* __restrict left,
                      uint32_t* __restrict right) {
  // Each pair in one 64-bit load, as SkGatherQuadsN32 does.
  for (int k = 0; k < count; ++k) {
    uint64_t pair;
    std::memcpy(&pair, row + (index[k] - base), sizeof(pair));
    left[k] = static_cast<uint32_t>(pair);
    right[k] = static_cast<uint32_t>(pair >> 32);
  }
}

namespace {

// (a * (256 - t) + b * t + 128) >> 8 with one product: the exact result
// fits 16 bits, so 16-bit wrap-around arithmetic gives it exactly.
inline uint8_t Lerp(uint16_t a, uint16_t b, uint16_t t) {
  const uint16_t sum = static_cast<uint16_t>((a << 8) + static_cast<uint16_t>((b - a) * t) + 128);
  return static_cast<uint8_t>(sum >> 8);
}

}  // namespace

SK_ROW_KERNEL
void SkFixedPointStepsN32(int64_t x0,
                          int64_t dx,
                          int count,
                          int32_t base,
                          int32_t* __restrict index,
                          uint16_t* __restrict weights) {
  const int64_t start = x0 - (static_cast<int64_t>(base) << 32);
  const int64_t last = start + dx * (count - 1);
  constexpr int64_t kLimit = int64_t{1} << 46;
  if (count <= 256 && start >= 0 && last >= 0 && start < kLimit && last < kLimit &&
      dx > -(int64_t{1} << 38) && dx < (int64_t{1} << 38)) {
    // The same positions in 32-bit lanes, twice as many per vector: with
    // start = a * 2^16 + b and dx = c * 2^16 + d (0 <= b, d < 2^16), the
    // position's top 48 bits are a + k c + ((b + k d) >> 16), exactly. The
    // bounds above keep every term within 31 bits.
    const int32_t a = static_cast<int32_t>(start >> 16);
    const int32_t b = static_cast<int32_t>(start & 0xFFFF);
    const int32_t c = static_cast<int32_t>(dx >> 16);
    const int32_t d = static_cast<int32_t>(dx & 0xFFFF);
    // The four copies of a weight are written as two 32-bit halves of two
    // copies each, which vectorises with half the shuffling.
    using PairOfWeights [[gnu::may_alias]] = uint32_t;
    PairOfWeights* pairs = reinterpret_cast<PairOfWeights*>(weights);
    int32_t whole = a, fraction = b;  // a + k c and b + k d
    for (int k = 0; k < count; ++k, whole += c, fraction += d) {
      const int32_t top = whole + (fraction >> 16);
      index[k] = top >> 16;
      const uint32_t pair = static_cast<uint32_t>(((top & 0xFFFF) + 128) >> 8) * 0x10001u;
      pairs[k * 2] = pair;
      pairs[k * 2 + 1] = pair;
    }
    return;
  }
  for (int k = 0; k < count; ++k) {
    const int64_t x = x0 + dx * k;
    index[k] = static_cast<int32_t>(x >> 32) - base;
    const uint16_t w = static_cast<uint16_t>((((x >> 16) & 0xFFFF) + 128) >> 8);
    for (int ch = 0; ch < 4; ++ch)
      weights[k * 4 + ch] = w;
  }
}

void SkLerpRowsN32(const uint32_t* a, const uint32_t* b, uint32_t t, int count, uint32_t* out) {
  if (t == 0 || t == 256) {
    std::memcpy(out, t == 0 ? a : b, sizeof(uint32_t) * static_cast<size_t>(count));
    return;
  }
  // libyuv's row interpolation is this lerp exactly, (a * (256 - t) + b * t
  // + 128) >> 8 for t in 1..255, in hand-tuned SIMD about twice as fast as
  // the vectorised loop.
  libyuv::ARGBInterpolate(Bytes(a), 0, Bytes(b), 0, Bytes(out), 0, count, 1, static_cast<int>(t));
}

SK_ROW_KERNEL
void SkBilinearPixelsN32(const uint32_t* __restrict topLeft,
                         const uint32_t* __restrict topRight,
                         const uint32_t* __restrict bottomLeft,
                         const uint32_t* __restrict bottomRight,
                         const uint16_t* __restrict tx,
                         const uint16_t* __restrict ty,
                         int count,
                         uint32_t* __restrict out) {
  const uint8_t* tl = Bytes(topLeft);
  const uint8_t* tr = Bytes(topRight);
  const uint8_t* bl = Bytes(bottomLeft);
  const uint8_t* br = Bytes(bottomRight);
  uint8_t* po = Bytes(out);
  const int bytes = count * 4;
  for (int i = 0; i < bytes; ++i)
    po[i] = Lerp(Lerp(tl[i], bl[i], ty[i]), Lerp(tr[i], br[i], ty[i]), tx[i]);
}

SK_ROW_KERNEL
void SkLerpPixelsN32(const uint32_t* __restrict a,
                     const uint32_t* __restrict b,
                     const uint16_t* __restrict t,
                     int count,
                     uint32_t* __restrict out) {
  const uint8_t* pa = Bytes(a);
  const uint8_t* pb = Bytes(b);
  uint8_t* po = Bytes(out);
  const int bytes = count * 4;
  for (int i = 0; i < bytes; ++i)
    po[i] = Lerp(pa[i], pb[i], t[i]);
}
