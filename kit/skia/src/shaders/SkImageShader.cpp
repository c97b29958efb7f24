// Copyright Orvo Studio authors.
#include "src/shaders/SkImageShader.h"

#include <cmath>

#include "src/core/SkColorSpaceXformSteps.h"
#include "src/image/SkImage_Base.h"
#include "src/shaders/SkImageSampler.h"

namespace {

class ImageContext final : public SkShaderContext {
 public:
  ImageContext(sk_sp<SkImage> image,
               const SkMatrix& parentToDevice,
               const SkMatrix& parentToLevel,
               SkImageSampler sampler,
               SkColorSpaceXformSteps steps,
               bool alphaOnly,
               SkPMColor4f paintColor)
      : SkShaderContext(parentToDevice),
        fImage(std::move(image)),
        fParentToLevel(parentToLevel),
        fSampler(std::move(sampler)),
        fSteps(steps),
        fAlphaOnly(alphaOnly),
        fPaintColor(paintColor) {
    fDeviceToLevel = SkMatrix::Concat(fParentToLevel, fDeviceToParent);
    fAffine = !fDeviceToLevel.hasPerspective();
    fN32 = fSampler.supportsN32() && fSteps.isIdentity() && !fAlphaOnly && fAffine;
    // Device pixel (x, y) is stored pixel (x + dx, y + dy) when the map is a
    // translation by whole pixels.
    const SkMatrix& m = fDeviceToLevel;
    const float tx = m.getTranslateX(), ty = m.getTranslateY();
    fWholePixelOffset = fN32 && m.getScaleX() == 1 && m.getScaleY() == 1 && m.getSkewX() == 0 &&
                        m.getSkewY() == 0 && std::fabs(tx) < (1 << 24) &&
                        std::fabs(ty) < (1 << 24) && std::floor(tx) == tx && std::floor(ty) == ty;
    if (fWholePixelOffset) {
      fOffsetX = static_cast<int>(tx);
      fOffsetY = static_cast<int>(ty);
    }
  }

  SkPMColor4f evalAt(SkPoint parentPoint) const override {
    SkPoint p = fParentToLevel.mapPoint(parentPoint);
    return this->finish(fSampler.sample(p.fX, p.fY));
  }

  void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const override {
    if (fAffine) {
      SkPoint p = fDeviceToLevel.mapXY(x + 0.5f, y + 0.5f);
      float du = fDeviceToLevel.getScaleX(), dv = fDeviceToLevel.getSkewY();
      for (int i = 0; i < count; ++i) {
        // Recomputed from the start point, not accumulated, so long spans
        // stay exact.
        dst[i] = fSampler.sample(p.fX + du * i, p.fY + dv * i);
      }
    } else {
      for (int i = 0; i < count; ++i) {
        SkPoint p = fDeviceToLevel.mapXY(x + i + 0.5f, y + 0.5f);
        dst[i] = fSampler.sample(p.fX, p.fY);
      }
    }
    for (int i = 0; i < count; ++i)
      dst[i] = this->finish(dst[i]);
  }

  bool hasN32Path() const override { return fN32; }
  const uint32_t* spanPixelsN32(int x, int y, int count) const override {
    if (!fWholePixelOffset)
      return nullptr;
    return fSampler.storedRowN32(x + fOffsetX, y + fOffsetY, count);
  }
  bool shadeSpanN32(int x, int y, uint32_t* dst, int count) const override {
    if (!fN32)
      return false;
    SkPoint p = fDeviceToLevel.mapXY(x + 0.5f, y + 0.5f);
    fSampler.sampleRowN32(p.fX, p.fY, fDeviceToLevel.getScaleX(), fDeviceToLevel.getSkewY(), count,
                          dst);
    return true;
  }

 private:
  SkPMColor4f finish(SkPMColor4f c) const {
    if (fAlphaOnly)
      return fPaintColor * c.fA;
    return fSteps.apply(c);
  }

  sk_sp<SkImage> fImage;  // keeps the sampled pixels alive
  SkMatrix fParentToLevel;
  SkMatrix fDeviceToLevel;
  SkImageSampler fSampler;
  SkColorSpaceXformSteps fSteps;
  bool fAlphaOnly;
  SkPMColor4f fPaintColor;
  bool fAffine = true;
  bool fN32 = false;
  bool fWholePixelOffset = false;
  int fOffsetX = 0, fOffsetY = 0;
};

}  // namespace

sk_sp<SkShader> SkImageShader::Make(sk_sp<SkImage> image,
                                    SkTileMode tmx,
                                    SkTileMode tmy,
                                    const SkSamplingOptions& sampling,
                                    const SkMatrix* localMatrix,
                                    bool raw) {
  if (!image)
    return nullptr;
  SkIRect bounds = image->bounds();
  sk_sp<SkShader> shader =
      sk_make_sp<SkImageShader>(std::move(image), bounds, tmx, tmy, sampling, raw);
  if (localMatrix && !localMatrix->isIdentity())
    return shader->makeWithLocalMatrix(*localMatrix);
  return shader;
}

sk_sp<SkShader> SkImageShader::MakeSubset(sk_sp<SkImage> image,
                                          const SkIRect& subset,
                                          SkTileMode tmx,
                                          SkTileMode tmy,
                                          const SkSamplingOptions& sampling,
                                          const SkMatrix* localMatrix) {
  if (!image)
    return nullptr;
  SkIRect s = subset;
  if (!s.intersect(image->bounds()))
    return nullptr;
  sk_sp<SkShader> shader =
      sk_make_sp<SkImageShader>(std::move(image), s, tmx, tmy, sampling, false);
  if (localMatrix && !localMatrix->isIdentity())
    return shader->makeWithLocalMatrix(*localMatrix);
  return shader;
}

SkImageShader::SkImageShader(sk_sp<SkImage> image,
                             const SkIRect& subset,
                             SkTileMode tmx,
                             SkTileMode tmy,
                             const SkSamplingOptions& sampling,
                             bool raw)
    : fImage(std::move(image)),
      fSubset(subset),
      fTileX(tmx),
      fTileY(tmy),
      fSampling(sampling),
      fRaw(raw) {}

bool SkImageShader::isOpaque() const {
  return fImage->isOpaque() && fTileX != SkTileMode::kDecal && fTileY != SkTileMode::kDecal;
}

SkImage* SkImageShader::onIsAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const {
  if (fSubset != fImage->bounds())
    return nullptr;
  if (localMatrix)
    localMatrix->reset();
  if (xy) {
    xy[0] = fTileX;
    xy[1] = fTileY;
  }
  return fImage.get();
}

std::unique_ptr<SkShaderContext> SkImageShader::makeContext(const SkShaderContextRec& rec) const {
  SkPixmap base;
  if (!as_IB(fImage)->getPixelsForDrawing(&base))
    return nullptr;
  SkMatrix deviceToImage;
  if (!rec.fMatrix.invert(&deviceToImage))
    return nullptr;

  SkPixmap level = base;
  SkMatrix parentToLevel;  // identity: image space is the parent space
  SkIRect subset = fSubset;
  SkFilterMode filter = fSampling.filter;
  bool useCubic = fSampling.useCubic;
  if (fSampling.isAniso())
    filter = SkFilterMode::kLinear;
  if ((fSampling.mipmap != SkMipmapMode::kNone || fSampling.isAniso()) && !useCubic) {
    // Pick the level whose pixels are closest to one device pixel: the
    // minification is the larger scale of the device-to-image map.
    float scale = deviceToImage.hasPerspective() ? 1.0f : deviceToImage.getMaxScale();
    if (scale > 1 && fSubset == fImage->bounds()) {
      float lod = std::log2(scale);
      int index = fSampling.mipmap == SkMipmapMode::kNearest
                      ? static_cast<int>(std::floor(lod + 0.5f))
                      : static_cast<int>(std::floor(lod));
      const SkMipmapChain* chain = as_IB(fImage)->mipmapChain();
      if (chain && index > 0) {
        index = std::min(index, chain->levelCount());
        level = chain->level(index - 1);
        parentToLevel.setScale(static_cast<float>(level.width()) / base.width(),
                               static_cast<float>(level.height()) / base.height());
        subset = level.bounds();
      }
    }
  }
  SkImageSampler sampler(level, fTileX, fTileY, filter, useCubic, fSampling.cubic, fRaw);
  sampler.setSubset(subset);
  bool alphaOnly = fImage->isAlphaOnly() && !fRaw;
  SkColorSpaceXformSteps steps;
  if (!fRaw) {
    steps = SkColorSpaceXformSteps(base.colorSpace(), kPremul_SkAlphaType, rec.fDstColorSpace,
                                   kPremul_SkAlphaType);
  }
  return std::make_unique<ImageContext>(fImage, rec.fMatrix, parentToLevel, std::move(sampler),
                                        steps, alphaOnly, rec.fPaintColor);
}
