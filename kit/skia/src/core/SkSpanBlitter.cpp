// Copyright Orvo Studio authors.
#include "src/core/SkSpanBlitter.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "src/core/SkBlendModeMath.h"
#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorFilterBase.h"
#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkPixelIO.h"
#include "src/core/SkRowKernels.h"

namespace {

constexpr int kChunk = 256;

inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Scales all four 8-bit channels of `c` by `scale` (0..255).
inline uint32_t Scale8888(uint32_t c, uint32_t scale) {
  uint32_t rb = (c & 0x00FF00FF) * scale + 0x00800080;
  uint32_t ag = ((c >> 8) & 0x00FF00FF) * scale + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  return rb | ag;
}

inline bool IsN32Destination(const SkPixmap& pm) {
  return pm.colorType() == kBGRA_8888_SkColorType &&
         (pm.alphaType() == kPremul_SkAlphaType || pm.alphaType() == kOpaque_SkAlphaType);
}

// The integer road's modes: those whose per-channel formula needs only
// products of 8-bit values. Each result channel of premultiplied source s
// and destination d (alpha included, as sa and da) is:
template <SkBlendMode kMode>
inline uint32_t BlendChannel(uint32_t s, uint32_t d, uint32_t sa, uint32_t da) {
  using M = SkBlendMode;
  if constexpr (kMode == M::kClear)
    return 0;
  if constexpr (kMode == M::kSrc)
    return s;
  if constexpr (kMode == M::kDst)
    return d;
  if constexpr (kMode == M::kSrcOver)
    return s + Div255(d * (255 - sa));
  if constexpr (kMode == M::kDstOver)
    return d + Div255(s * (255 - da));
  if constexpr (kMode == M::kSrcIn)
    return Div255(s * da);
  if constexpr (kMode == M::kDstIn)
    return Div255(d * sa);
  if constexpr (kMode == M::kSrcOut)
    return Div255(s * (255 - da));
  if constexpr (kMode == M::kDstOut)
    return Div255(d * (255 - sa));
  if constexpr (kMode == M::kSrcATop)
    return Div255(s * da + d * (255 - sa));
  if constexpr (kMode == M::kDstATop)
    return Div255(d * sa + s * (255 - da));
  if constexpr (kMode == M::kXor)
    return Div255(s * (255 - da) + d * (255 - sa));
  if constexpr (kMode == M::kPlus)
    return std::min<uint32_t>(s + d, 255);
  if constexpr (kMode == M::kModulate)
    return Div255(s * d);
  if constexpr (kMode == M::kScreen)
    return s + d - Div255(s * d);
  if constexpr (kMode == M::kMultiply)
    return Div255(s * (255 - da) + d * (255 - sa) + s * d);
  return d;
}

// `kMode` applied to premultiplied N32 pixels, then a lerp from the
// destination by the coverage (null: full). `srcStep` is 0 for one solid
// source colour, 1 for a span of colours.
// One pixel of BlendSpanN32. Channels above their alpha (pixels that are
// not validly premultiplied) are first capped at it, which keeps every sum
// of products within 16 bits for the vector road below.
template <SkBlendMode kMode>
inline uint32_t BlendPixelN32(uint32_t s, uint32_t d, uint32_t c) {
  const uint32_t sa = s >> 24, da = d >> 24;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = std::min((s >> shift) & 0xFF, sa), dc = std::min((d >> shift) & 0xFF, da);
    uint32_t r = std::min<uint32_t>(BlendChannel<kMode>(sc, dc, sa, da), 255);
    if (c != 255)
      r = Div255(r * c + dc * (255 - c));
    out |= r << shift;
  }
  return out;
}

#if defined(__SSE2__)
// The same arithmetic on two pixels at once, one channel per 16-bit lane.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

template <SkBlendMode kMode>
inline __m128i BlendChannelsx8(__m128i s, __m128i d, __m128i sa, __m128i da) {
  using M = SkBlendMode;
  const __m128i k255 = _mm_set1_epi16(255);
  auto mul = [](__m128i x, __m128i y) { return _mm_mullo_epi16(x, y); };
  auto add = [](__m128i x, __m128i y) { return _mm_add_epi16(x, y); };
  auto inv = [&](__m128i x) { return _mm_sub_epi16(k255, x); };
  if constexpr (kMode == M::kClear)
    return _mm_setzero_si128();
  if constexpr (kMode == M::kSrc)
    return s;
  if constexpr (kMode == M::kDst)
    return d;
  if constexpr (kMode == M::kSrcOver)
    return add(s, Div255x8(mul(d, inv(sa))));
  if constexpr (kMode == M::kDstOver)
    return add(d, Div255x8(mul(s, inv(da))));
  if constexpr (kMode == M::kSrcIn)
    return Div255x8(mul(s, da));
  if constexpr (kMode == M::kDstIn)
    return Div255x8(mul(d, sa));
  if constexpr (kMode == M::kSrcOut)
    return Div255x8(mul(s, inv(da)));
  if constexpr (kMode == M::kDstOut)
    return Div255x8(mul(d, inv(sa)));
  if constexpr (kMode == M::kSrcATop)
    return Div255x8(add(mul(s, da), mul(d, inv(sa))));
  if constexpr (kMode == M::kDstATop)
    return Div255x8(add(mul(d, sa), mul(s, inv(da))));
  if constexpr (kMode == M::kXor)
    return Div255x8(add(mul(s, inv(da)), mul(d, inv(sa))));
  if constexpr (kMode == M::kPlus)
    return _mm_min_epi16(add(s, d), k255);
  if constexpr (kMode == M::kModulate)
    return Div255x8(mul(s, d));
  if constexpr (kMode == M::kScreen)
    return _mm_sub_epi16(add(s, d), Div255x8(mul(s, d)));
  if constexpr (kMode == M::kMultiply)
    return Div255x8(add(add(mul(s, inv(da)), mul(d, inv(sa))), mul(s, d)));
  return d;
}

template <SkBlendMode kMode>
inline void BlendPairN32(const uint32_t* src,
                         int srcStep,
                         uint32_t* dst,
                         uint32_t c0,
                         uint32_t c1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255);
  const __m128i s8 = _mm_set_epi32(0, 0, static_cast<int>(src[srcStep]), static_cast<int>(src[0]));
  const __m128i d8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
  __m128i s = _mm_unpacklo_epi8(s8, zero), d = _mm_unpacklo_epi8(d8, zero);
  const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i da = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF);
  s = _mm_min_epi16(s, sa);
  d = _mm_min_epi16(d, da);
  __m128i r = _mm_min_epi16(BlendChannelsx8<kMode>(s, d, sa, da), k255);
  if ((c0 & c1) != 255) {
    const short w0 = static_cast<short>(c0), w1 = static_cast<short>(c1);
    const __m128i c = _mm_set_epi16(w1, w1, w1, w1, w0, w0, w0, w0);
    r = Div255x8(_mm_add_epi16(_mm_mullo_epi16(r, c), _mm_mullo_epi16(d, _mm_sub_epi16(k255, c))));
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(r, r));
}
#endif

// `kMode` applied to premultiplied N32 pixels, then a lerp from the
// destination by the coverage (null: full). `srcStep` is 0 for one solid
// source colour, 1 for a span of colours. Both roads give the same bits.
template <SkBlendMode kMode>
void BlendSpanN32(const uint32_t* src,
                  int srcStep,
                  uint32_t* dst,
                  const uint8_t* coverage,
                  int count) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 1 < count; i += 2) {
    const uint32_t c0 = coverage ? coverage[i] : 255, c1 = coverage ? coverage[i + 1] : 255;
    if ((c0 | c1) == 0)
      continue;
    BlendPairN32<kMode>(src + i * srcStep, srcStep, dst + i, c0, c1);
  }
#endif
  for (; i < count; ++i) {
    const uint32_t c = coverage ? coverage[i] : 255;
    if (c != 0)
      dst[i] = BlendPixelN32<kMode>(src[i * srcStep], dst[i], c);
  }
}

using BlendSpanProc = void (*)(const uint32_t*, int, uint32_t*, const uint8_t*, int);

BlendSpanProc BlendSpanProcFor(SkBlendMode mode) {
  using M = SkBlendMode;
  switch (mode) {
    case M::kClear:
      return BlendSpanN32<M::kClear>;
    case M::kSrc:
      return BlendSpanN32<M::kSrc>;
    case M::kDst:
      return BlendSpanN32<M::kDst>;
    case M::kSrcOver:
      return BlendSpanN32<M::kSrcOver>;
    case M::kDstOver:
      return BlendSpanN32<M::kDstOver>;
    case M::kSrcIn:
      return BlendSpanN32<M::kSrcIn>;
    case M::kDstIn:
      return BlendSpanN32<M::kDstIn>;
    case M::kSrcOut:
      return BlendSpanN32<M::kSrcOut>;
    case M::kDstOut:
      return BlendSpanN32<M::kDstOut>;
    case M::kSrcATop:
      return BlendSpanN32<M::kSrcATop>;
    case M::kDstATop:
      return BlendSpanN32<M::kDstATop>;
    case M::kXor:
      return BlendSpanN32<M::kXor>;
    case M::kPlus:
      return BlendSpanN32<M::kPlus>;
    case M::kModulate:
      return BlendSpanN32<M::kModulate>;
    case M::kScreen:
      return BlendSpanN32<M::kScreen>;
    case M::kMultiply:
      return BlendSpanN32<M::kMultiply>;
    default:
      return nullptr;
  }
}

uint32_t PackN32(const SkPMColor4f& c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return (b(c.fA) << 24) | (b(c.fR) << 16) | (b(c.fG) << 8) | b(c.fB);
}

}  // namespace

SkSpanBlitter::SkSpanBlitter(const SkPixmap& dst, SkIPoint origin) : fDst(dst), fOrigin(origin) {}

std::unique_ptr<SkSpanBlitter> SkSpanBlitter::Make(const SkPixmap& dst,
                                                   SkIPoint origin,
                                                   const SkPaint& paint,
                                                   const SkMatrix& ctm,
                                                   const SkShader* shaderOverride) {
  if (!SkPixelIOSupports(dst.colorType()) || !dst.addr())
    return nullptr;
  auto blitter = std::make_unique<SkSpanBlitter>(dst, origin);
  const SkColorSpace* dstCS = dst.colorSpace();

  // The paint colour, premultiplied, in the destination space.
  SkColor4f color = paint.getColor4f();
  SkColorSpaceXformSteps toDst(nullptr, kUnpremul_SkAlphaType, dstCS, kPremul_SkAlphaType);
  SkPMColor4f paintColor = toDst.apply(
      SkPMColor4f{color.fR * color.fA, color.fG * color.fA, color.fB * color.fA, color.fA});

  std::optional<SkBlendMode> mode = paint.asBlendMode();
  blitter->fBlender = paint.refBlender();
  if (mode) {
    blitter->fMode = *mode;
    blitter->fModeIsBlender = true;
  } else {
    blitter->fModeIsBlender = false;
  }

  const SkShader* shader = shaderOverride ? shaderOverride : paint.getShader();
  SkPMColor4f constant;
  if (shader && as_SB(shader)->isConstant(&constant)) {
    // A constant shader is a solid colour scaled by the paint alpha.
    SkColorSpaceXformSteps fromSrgb(nullptr, kPremul_SkAlphaType, dstCS, kPremul_SkAlphaType);
    SkPMColor4f c = fromSrgb.apply(constant);
    paintColor = c * color.fA;
    shader = nullptr;
  }
  if (shader) {
    SkShaderContextRec rec;
    rec.fMatrix = ctm;
    rec.fDstColorSpace = dstCS;
    // Alpha-only images are tinted with the opaque paint colour; the paint
    // alpha scales every shaded colour afterwards.
    rec.fPaintColor = toDst.apply(SkPMColor4f{color.fR, color.fG, color.fB, 1});
    blitter->fShaderContext = as_SB(shader)->makeContext(rec);
    if (!blitter->fShaderContext)
      return nullptr;
    blitter->fPaintAlpha = color.fA;
    blitter->fPaintAlpha8 = static_cast<uint32_t>(std::clamp(color.fA, 0.0f, 1.0f) * 255 + 0.5f);
    blitter->fColorFilter = paint.refColorFilter();
    blitter->fSourceOpaque = shader->isOpaque() && color.fA >= 1 && !blitter->fColorFilter;
  } else {
    SkPMColor4f solid = paintColor;
    if (SkColorFilter* cf = paint.getColorFilter())
      solid = as_CFB(cf)->filterColor(solid, dstCS);
    blitter->fSolid = solid;
    blitter->fSolidN32 = PackN32(solid);
    blitter->fSourceOpaque = solid.fA >= 1;
  }

  bool simpleMode = blitter->fModeIsBlender && BlendSpanProcFor(blitter->fMode) != nullptr;
  if (IsN32Destination(dst) && simpleMode) {
    if (!shader) {
      blitter->fRoad = Road::kSolidN32;
    } else if (!blitter->fColorFilter && blitter->fShaderContext->hasN32Path()) {
      blitter->fRoad = Road::kShaderN32;
    }
  }
  return blitter;
}

void SkSpanBlitter::blitRow(int x, int y, int count, const uint8_t* coverage) const {
  if (count <= 0)
    return;
  if (fRoad == Road::kFloat) {
    this->blitRowFloat(x, y, count, coverage);
  } else {
    this->blitRowN32(x, y, count, coverage);
  }
}

void SkSpanBlitter::blitRowN32(int x, int y, int count, const uint8_t* coverage) const {
  uint32_t* dst = fDst.writable_addr32(x - fOrigin.fX, y - fOrigin.fY);
  if (fMode != SkBlendMode::kSrc && fMode != SkBlendMode::kSrcOver) {
    this->blitRowN32General(x, y, count, coverage, dst);
    return;
  }
  const bool src = fMode == SkBlendMode::kSrc;
  if (fRoad == Road::kSolidN32) {
    const uint32_t s = fSolidN32;
    const bool replace = src || (s >> 24) == 255;
    if (!coverage) {
      if (replace) {
        std::fill(dst, dst + count, s);
      } else {
        SkSrcOverSolidRowN32(s, dst, count);
      }
    } else if (src) {
      SkSrcSolidMaskRowN32(s, coverage, dst, count);
    } else {
      SkSrcOverSolidMaskRowN32(s, coverage, dst, count);
    }
    return;
  }
  // An image drawn 1:1 is read where it is stored.
  if (fPaintAlpha8 == 255) {
    if (const uint32_t* pixels = fShaderContext->spanPixelsN32(x, y, count)) {
      this->blendSpanN32(pixels, dst, coverage, count);
      return;
    }
  }
  uint32_t buffer[kChunk];
  for (int start = 0; start < count; start += kChunk) {
    int n = std::min(kChunk, count - start);
    const uint8_t* cov = coverage ? coverage + start : nullptr;
    // Skip runs without coverage (the shader need not run there).
    if (cov && std::all_of(cov, cov + n, [](uint8_t c) { return c == 0; }))
      continue;
    fShaderContext->shadeSpanN32(x + start, y, buffer, n);
    if (fPaintAlpha8 != 255) {
      for (int i = 0; i < n; ++i)
        buffer[i] = Scale8888(buffer[i], fPaintAlpha8);
    }
    this->blendSpanN32(buffer, dst + start, cov, n);
  }
}

void SkSpanBlitter::blendSpanN32(const uint32_t* pixels,
                                 uint32_t* dst,
                                 const uint8_t* coverage,
                                 int count) const {
  const bool src = fMode == SkBlendMode::kSrc;
  if (!coverage) {
    if (src || fSourceOpaque) {
      std::memcpy(dst, pixels, static_cast<size_t>(count) * 4);
    } else {
      SkSrcOverRowN32(pixels, dst, count);
    }
  } else if (src) {
    SkSrcMaskRowN32(pixels, coverage, dst, count);
  } else {
    SkSrcOverMaskRowN32(pixels, coverage, dst, count);
  }
}

void SkSpanBlitter::blitRowN32General(int x,
                                      int y,
                                      int count,
                                      const uint8_t* coverage,
                                      uint32_t* dst) const {
  const BlendSpanProc blend = BlendSpanProcFor(fMode);
  if (fRoad == Road::kSolidN32) {
    blend(&fSolidN32, 0, dst, coverage, count);
    return;
  }
  uint32_t buffer[kChunk];
  for (int start = 0; start < count; start += kChunk) {
    int n = std::min(kChunk, count - start);
    fShaderContext->shadeSpanN32(x + start, y, buffer, n);
    if (fPaintAlpha8 != 255) {
      for (int i = 0; i < n; ++i)
        buffer[i] = Scale8888(buffer[i], fPaintAlpha8);
    }
    blend(buffer, 1, dst + start, coverage ? coverage + start : nullptr, n);
  }
}

void SkSpanBlitter::blitRowFloat(int x, int y, int count, const uint8_t* coverage) const {
  SkPMColor4f src[kChunk];
  SkPMColor4f dstColors[kChunk];
  SkPMColor4f result[kChunk];
  SkColorType ct = fDst.colorType();
  SkAlphaType at = fDst.alphaType();
  size_t bpp = static_cast<size_t>(fDst.info().bytesPerPixel());
  const SkColorSpace* dstCS = fDst.colorSpace();
  for (int start = 0; start < count; start += kChunk) {
    int n = std::min(kChunk, count - start);
    const uint8_t* cov = coverage ? coverage + start : nullptr;
    if (cov) {
      bool any = false;
      for (int i = 0; i < n; ++i) {
        if (cov[i]) {
          any = true;
          break;
        }
      }
      if (!any)
        continue;
    }
    if (fShaderContext) {
      fShaderContext->shadeSpan(x + start, y, src, n);
      if (fPaintAlpha != 1) {
        for (int i = 0; i < n; ++i)
          src[i] = src[i] * fPaintAlpha;
      }
      if (fColorFilter)
        as_CFB(fColorFilter)->filterSpan(src, n, dstCS);
    } else {
      std::fill(src, src + n, fSolid);
    }
    uint8_t* dstAddr =
        static_cast<uint8_t*>(fDst.writable_addr(x + start - fOrigin.fX, y - fOrigin.fY));
    SkLoadPixelRow(ct, at, dstAddr, n, dstColors);
    std::memcpy(result, dstColors, sizeof(SkPMColor4f) * static_cast<size_t>(n));
    if (fModeIsBlender) {
      SkBlendSpan(fMode, src, result, n);
    } else {
      as_BB(fBlender)->blendSpan(src, result, n);
    }
    if (cov) {
      constexpr float kInv255 = 1.0f / 255;
      for (int i = 0; i < n; ++i) {
        float c = cov[i] * kInv255;
        const SkPMColor4f& d = dstColors[i];
        SkPMColor4f& r = result[i];
        r = {d.fR + (r.fR - d.fR) * c, d.fG + (r.fG - d.fG) * c, d.fB + (r.fB - d.fB) * c,
             d.fA + (r.fA - d.fA) * c};
      }
    }
    (void)bpp;
    SkStorePixelRow(ct, at, result, n, dstAddr);
  }
}
