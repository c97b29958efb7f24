// Copyright Orvo Studio authors.
#include "include/core/SkPaint.h"

#include <algorithm>
#include <cmath>

#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorFilterBase.h"
#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkStroke.h"

SkPaint::SkPaint(const SkColor4f& color, SkColorSpace* colorSpace) {
  this->setColor(color, colorSpace);
}

bool operator==(const SkPaint& a, const SkPaint& b) {
  return a.fShader == b.fShader && a.fColorFilter == b.fColorFilter &&
         a.fImageFilter == b.fImageFilter && a.fBlender == b.fBlender && a.fColor4f == b.fColor4f &&
         a.fWidth == b.fWidth && a.fMiterLimit == b.fMiterLimit && a.fCap == b.fCap &&
         a.fJoin == b.fJoin && a.fStyle == b.fStyle && a.fAntiAlias == b.fAntiAlias &&
         a.fDither == b.fDither;
}

void SkPaint::setColor(const SkColor4f& color, SkColorSpace* colorSpace) {
  SkColor4f c = color;
  if (!std::isfinite(c.fR) || !std::isfinite(c.fG) || !std::isfinite(c.fB) || !std::isfinite(c.fA))
    return;
  if (colorSpace && !colorSpace->isSRGB()) {
    SkColorSpaceXformSteps steps(colorSpace, kUnpremul_SkAlphaType, nullptr, kPremul_SkAlphaType);
    c = steps.apply(c.pinAlpha().premul()).unpremul();
  }
  fColor4f = c.pinAlpha();
}

uint8_t SkPaint::getAlpha() const {
  return static_cast<uint8_t>(std::lround(fColor4f.fA * 255));
}

void SkPaint::setAlphaf(float a) {
  if (a != a)
    return;
  fColor4f.fA = std::clamp(a, 0.0f, 1.0f);
}

std::optional<SkBlendMode> SkPaint::asBlendMode() const {
  if (!fBlender)
    return SkBlendMode::kSrcOver;
  return as_BB(fBlender)->asBlendMode();
}

bool SkPaint::isSrcOver() const {
  std::optional<SkBlendMode> mode = this->asBlendMode();
  return mode && *mode == SkBlendMode::kSrcOver;
}

void SkPaint::setBlendMode(SkBlendMode mode) {
  fBlender = mode == SkBlendMode::kSrcOver ? nullptr : SkBlender::Mode(mode);
}

void SkPaint::setBlender(sk_sp<SkBlender> blender) {
  std::optional<SkBlendMode> mode = blender ? as_BB(blender)->asBlendMode() : std::nullopt;
  if (mode && *mode == SkBlendMode::kSrcOver)
    blender = nullptr;
  fBlender = std::move(blender);
}

bool SkPaint::nothingToDraw() const {
  std::optional<SkBlendMode> mode = this->asBlendMode();
  if (!mode)
    return false;  // runtime blenders may change anything
  if (*mode == SkBlendMode::kDst)
    return true;
  if (fColor4f.fA > 0 || fImageFilter)
    return false;
  switch (*mode) {
    case SkBlendMode::kSrcOver:
    case SkBlendMode::kSrcATop:
    case SkBlendMode::kDstOut:
    case SkBlendMode::kDstOver:
    case SkBlendMode::kPlus:
      // A transparent source changes nothing, unless a colour filter turns
      // transparency into colour.
      return !fColorFilter || !as_CFB(fColorFilter)->affectsTransparentBlack();
    default:
      return false;
  }
}

const SkRect& SkPaint::computeFastBounds(const SkRect& orig, SkRect* storage) const {
  SkRect r = orig.makeSorted();
  if (fStyle != kFill_Style)
    r = SkStrokeBoundsOutset(r, *this);
  if (fImageFilter)
    r = fImageFilter->computeFastBounds(r);
  *storage = r;
  return *storage;
}

const SkRect& SkPaint::computeFastStrokeBounds(const SkRect& orig, SkRect* storage) const {
  *storage = SkStrokeBoundsOutset(orig.makeSorted(), *this);
  return *storage;
}
