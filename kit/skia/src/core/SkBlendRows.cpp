// Copyright Orvo Studio authors.
#include "src/core/SkBlendRows.h"

#include <algorithm>

#include "src/core/SkPixelMath16.h"
#include "src/core/SkRowKernels.h"

namespace {

using namespace sk_pixel_math16;

// Each result channel of premultiplied source s and destination d (alpha
// included, as sa and da) is:
template <SkBlendMode kMode>
inline U16 BlendChannel(U16 s, U16 d, U16 sa, U16 da) {
  using M = SkBlendMode;
  if constexpr (kMode == M::kClear)
    return 0;
  if constexpr (kMode == M::kSrc)
    return s;
  if constexpr (kMode == M::kDst)
    return d;
  if constexpr (kMode == M::kSrcOver)
    return static_cast<U16>(s + Div255(Mul(d, Inv(sa))));
  if constexpr (kMode == M::kDstOver)
    return static_cast<U16>(d + Div255(Mul(s, Inv(da))));
  if constexpr (kMode == M::kSrcIn)
    return Div255(Mul(s, da));
  if constexpr (kMode == M::kDstIn)
    return Div255(Mul(d, sa));
  if constexpr (kMode == M::kSrcOut)
    return Div255(Mul(s, Inv(da)));
  if constexpr (kMode == M::kDstOut)
    return Div255(Mul(d, Inv(sa)));
  if constexpr (kMode == M::kSrcATop)
    return Div255(static_cast<U16>(Mul(s, da) + Mul(d, Inv(sa))));
  if constexpr (kMode == M::kDstATop)
    return Div255(static_cast<U16>(Mul(d, sa) + Mul(s, Inv(da))));
  if constexpr (kMode == M::kXor)
    return Div255(static_cast<U16>(Mul(s, Inv(da)) + Mul(d, Inv(sa))));
  if constexpr (kMode == M::kPlus)
    return Min255(static_cast<U16>(s + d));
  if constexpr (kMode == M::kModulate)
    return Div255(Mul(s, d));
  if constexpr (kMode == M::kScreen)
    return static_cast<U16>(s + d - Div255(Mul(s, d)));
  if constexpr (kMode == M::kMultiply)
    return Div255(static_cast<U16>(Mul(s, Inv(da)) + Mul(d, Inv(sa)) + Mul(s, d)));
  return d;
}

// kStep: 1 for a run of source pixels, 0 for one solid colour (a constant,
// so that both loops vectorise); kMasked: lerp by `coverage`.
template <SkBlendMode kMode, int kStep, bool kMasked>
[[gnu::always_inline]] inline void BlendRow(const uint32_t* __restrict src,
                                            uint32_t* __restrict dst,
                                            const uint8_t* __restrict coverage,
                                            int count) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int k = 0; k < count; ++k) {
    const U16 sa = s[k * kStep * 4 + 3], da = d[k * 4 + 3];
    const U16 c = kMasked ? coverage[k] : 255;
    for (int ch = 0; ch < 4; ++ch) {
      const int i = k * 4 + ch;
      const U16 old = d[i];
      const U16 sc = std::min<U16>(s[k * kStep * 4 + ch], sa);
      const U16 dc = std::min<U16>(old, da);
      U16 r = Min255(BlendChannel<kMode>(sc, dc, sa, da));
      if constexpr (kMasked) {
        r = Div255(static_cast<U16>(Mul(r, c) + Mul(dc, Inv(c))));
        r = c == 0 ? old : r;
      }
      d[i] = static_cast<uint8_t>(r);
    }
  }
}

// The four forms of one mode, each a kernel of its own.
#define SK_BLEND_ROWS(Mode)                                                                  \
  SK_ROW_KERNEL void Mode##Span(const uint32_t* __restrict s, uint32_t* __restrict d,        \
                                const uint8_t* __restrict c, int n) {                        \
    BlendRow<SkBlendMode::Mode, 1, false>(s, d, c, n);                                       \
  }                                                                                          \
  SK_ROW_KERNEL void Mode##SpanMasked(const uint32_t* __restrict s, uint32_t* __restrict d,  \
                                      const uint8_t* __restrict c, int n) {                  \
    BlendRow<SkBlendMode::Mode, 1, true>(s, d, c, n);                                        \
  }                                                                                          \
  SK_ROW_KERNEL void Mode##Solid(const uint32_t* __restrict s, uint32_t* __restrict d,       \
                                 const uint8_t* __restrict c, int n) {                       \
    BlendRow<SkBlendMode::Mode, 0, false>(s, d, c, n);                                       \
  }                                                                                          \
  SK_ROW_KERNEL void Mode##SolidMasked(const uint32_t* __restrict s, uint32_t* __restrict d, \
                                       const uint8_t* __restrict c, int n) {                 \
    BlendRow<SkBlendMode::Mode, 0, true>(s, d, c, n);                                        \
  }                                                                                          \
  constexpr SkBlendRowProcs k##Mode##Procs = {Mode##Span, Mode##SpanMasked, Mode##Solid,     \
                                              Mode##SolidMasked};

SK_BLEND_ROWS(kClear)
SK_BLEND_ROWS(kSrc)
SK_BLEND_ROWS(kDst)
SK_BLEND_ROWS(kSrcOver)
SK_BLEND_ROWS(kDstOver)
SK_BLEND_ROWS(kSrcIn)
SK_BLEND_ROWS(kDstIn)
SK_BLEND_ROWS(kSrcOut)
SK_BLEND_ROWS(kDstOut)
SK_BLEND_ROWS(kSrcATop)
SK_BLEND_ROWS(kDstATop)
SK_BLEND_ROWS(kXor)
SK_BLEND_ROWS(kPlus)
SK_BLEND_ROWS(kModulate)
SK_BLEND_ROWS(kScreen)
SK_BLEND_ROWS(kMultiply)

#undef SK_BLEND_ROWS

}  // namespace

const SkBlendRowProcs* SkBlendRowProcsN32(SkBlendMode mode) {
  using M = SkBlendMode;
  switch (mode) {
    case M::kClear:
      return &kkClearProcs;
    case M::kSrc:
      return &kkSrcProcs;
    case M::kDst:
      return &kkDstProcs;
    case M::kSrcOver:
      return &kkSrcOverProcs;
    case M::kDstOver:
      return &kkDstOverProcs;
    case M::kSrcIn:
      return &kkSrcInProcs;
    case M::kDstIn:
      return &kkDstInProcs;
    case M::kSrcOut:
      return &kkSrcOutProcs;
    case M::kDstOut:
      return &kkDstOutProcs;
    case M::kSrcATop:
      return &kkSrcATopProcs;
    case M::kDstATop:
      return &kkDstATopProcs;
    case M::kXor:
      return &kkXorProcs;
    case M::kPlus:
      return &kkPlusProcs;
    case M::kModulate:
      return &kkModulateProcs;
    case M::kScreen:
      return &kkScreenProcs;
    case M::kMultiply:
      return &kkMultiplyProcs;
    default:
      return nullptr;
  }
}
