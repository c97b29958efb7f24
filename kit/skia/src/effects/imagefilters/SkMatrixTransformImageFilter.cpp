// Copyright Orvo Studio authors.
#include <vector>

#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"
#include "src/shaders/SkImageSampler.h"

namespace {

// Its input transformed by a local matrix: in device space the transform is
// ctm * matrix * inverse(ctm), sampled with the given options (transparent
// outside the input).
class SkMatrixTransformImageFilter final : public SkImageFilter_Base {
 public:
  SkMatrixTransformImageFilter(const SkMatrix& matrix,
                               const SkSamplingOptions& sampling,
                               sk_sp<SkImageFilter> input)
      : SkImageFilter_Base({std::move(input)}, nullptr), fMatrix(matrix), fSampling(sampling) {}

  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    SkMatrix device;
    if (!this->deviceMatrix(ctm, &device))
      return src;
    if (direction == kReverse_MapDirection) {
      SkMatrix inverse;
      if (!device.invert(&inverse))
        return src;
      device = inverse;
    }
    return device.mapRect(SkRect::Make(src)).roundOut().makeOutset(1, 1);
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    // Filtered sampling spreads edges by up to a pixel.
    SkRect mapped = fMatrix.mapRect(bounds);
    return fSampling.filter == SkFilterMode::kNearest && !fSampling.useCubic
               ? mapped
               : mapped.makeOutset(1, 1);
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult input = this->filterInput(0, ctx);
    if (input.isEmpty())
      return input;
    SkMatrix device, inverse;
    if (!this->deviceMatrix(ctx.fCTM, &device) || !device.invert(&inverse))
      return SkFilterResult();
    SkIRect area = device.mapRect(SkRect::Make(input.bounds())).roundOut().makeOutset(1, 1);
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    // Sample the input pixmap in its own pixel space.
    SkImageSampler sampler(input.pixmap(), SkTileMode::kDecal, SkTileMode::kDecal, fSampling.filter,
                           fSampling.useCubic, fSampling.cubic, /*raw=*/true);
    SkIPoint o = input.origin();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    for (int y = area.fTop; y < area.fBottom; ++y) {
      uint32_t* dst = out.writableRow(y);
      for (int x = area.fLeft; x < area.fRight; ++x) {
        SkPoint p = inverse.mapXY(x + 0.5f, y + 0.5f);
        dst[x - area.fLeft] = SkFilterPack(sampler.sample(p.fX - o.fX, p.fY - o.fY));
      }
    }
    return out;
  }
  SkIRect onInputBounds(const SkIRect& desired, const SkMatrix& ctm) const override {
    return this->onFilterNodeBounds(desired, ctm, kReverse_MapDirection);
  }

 private:
  bool deviceMatrix(const SkMatrix& ctm, SkMatrix* device) const {
    SkMatrix inverseCtm;
    if (!ctm.invert(&inverseCtm))
      return false;
    *device = SkMatrix::Concat(SkMatrix::Concat(ctm, fMatrix), inverseCtm);
    return true;
  }

  SkMatrix fMatrix;
  SkSamplingOptions fSampling;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::MatrixTransform(const SkMatrix& matrix,
                                                     const SkSamplingOptions& sampling,
                                                     sk_sp<SkImageFilter> input) {
  if (!matrix.isFinite())
    return nullptr;
  return sk_make_sp<SkMatrixTransformImageFilter>(matrix, sampling, std::move(input));
}
