// Copyright Orvo Studio authors.
#include "src/core/SkSpanBlitter.h"

#include <algorithm>
#include <cstring>


#include "src/core/SkBlendModeMath.h"
#include "src/core/SkBlendRows.h"
#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorFilterBase.h"
#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkPixelIO.h"
#include "src/core/SkRowKernels.h"

namespace {

constexpr int kChunk = 256;
// The integer road shades whole rows of common widths in one call: shaders
// set up per call (an image's column steps are kept for calls that start
// where the first one did), and 4 KB of stack is cheap.
constexpr int kN32Chunk = 1024;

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

  blitter->fBlendRows = blitter->fModeIsBlender ? SkBlendRowProcsN32(blitter->fMode) : nullptr;
  bool simpleMode = blitter->fBlendRows != nullptr;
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
        SkFillRowN32(s, dst, count);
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
  // A source that replaces the destination outright is shaded straight into
  // it, sparing a copy of every pixel.
  if (!coverage && fPaintAlpha8 == 255 && (src || fSourceOpaque)) {
    for (int start = 0; start < count; start += kN32Chunk)
      fShaderContext->shadeSpanN32(x + start, y, dst + start, std::min(kN32Chunk, count - start));
    return;
  }
  uint32_t buffer[kN32Chunk];
  for (int start = 0; start < count; start += kN32Chunk) {
    int n = std::min(kN32Chunk, count - start);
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
  const SkBlendRowProcs& rows = *fBlendRows;
  if (fRoad == Road::kSolidN32) {
    (coverage ? rows.solidMasked : rows.solid)(&fSolidN32, dst, coverage, count);
    return;
  }
  const SkBlendRowProc blend = coverage ? rows.spanMasked : rows.span;
  uint32_t buffer[kN32Chunk];
  for (int start = 0; start < count; start += kN32Chunk) {
    int n = std::min(kN32Chunk, count - start);
    fShaderContext->shadeSpanN32(x + start, y, buffer, n);
    if (fPaintAlpha8 != 255) {
      for (int i = 0; i < n; ++i)
        buffer[i] = Scale8888(buffer[i], fPaintAlpha8);
    }
    blend(buffer, dst + start, coverage ? coverage + start : nullptr, n);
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
