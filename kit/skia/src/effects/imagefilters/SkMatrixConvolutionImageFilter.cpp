// Copyright Orvo Studio authors.
#include <algorithm>
#include <cmath>
#include <vector>

#include "include/effects/SkImageFilters.h"
#include "src/core/SkParallelRows.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Kernels larger than this are refused: the filter would be unusably slow
// and the size is far beyond any effect's needs.
constexpr int kMaxKernelSize = 256;

class SkMatrixConvolutionImageFilter final : public SkImageFilter_Base {
 public:
  SkMatrixConvolutionImageFilter(SkISize size,
                                 std::vector<float> kernel,
                                 float gain,
                                 float bias,
                                 SkIPoint offset,
                                 SkTileMode tile,
                                 bool convolveAlpha,
                                 sk_sp<SkImageFilter> input,
                                 const SkRect* crop)
      : SkImageFilter_Base({std::move(input)}, crop),
        fSize(size),
        fKernel(std::move(kernel)),
        fGain(gain),
        fBias(bias),
        fOffset(offset),
        fTileMode(tile),
        fConvolveAlpha(convolveAlpha) {}

  bool affectsTransparentBlack() const override { return fBias > 0; }
  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix&,
                             MapDirection direction) const override {
    // Output pixel p reads p - offset + [0, size).
    if (direction == kReverse_MapDirection) {
      return SkIRect::MakeLTRB(src.fLeft - fOffset.fX, src.fTop - fOffset.fY,
                               src.fRight - fOffset.fX + fSize.width() - 1,
                               src.fBottom - fOffset.fY + fSize.height() - 1);
    }
    if (fTileMode != SkTileMode::kDecal)
      return src;
    return SkIRect::MakeLTRB(src.fLeft + fOffset.fX - fSize.width() + 1,
                             src.fTop + fOffset.fY - fSize.height() + 1, src.fRight + fOffset.fX,
                             src.fBottom + fOffset.fY);
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    if (fTileMode != SkTileMode::kDecal)
      return bounds;
    return SkRect::MakeLTRB(bounds.fLeft + fOffset.fX - fSize.width() + 1,
                            bounds.fTop + fOffset.fY - fSize.height() + 1,
                            bounds.fRight + fOffset.fX, bounds.fBottom + fOffset.fY);
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult input = this->filterInput(0, ctx);
    if (input.isEmpty())
      return input;
    SkIRect tileBounds = input.bounds();
    SkIRect area = this->onFilterNodeBounds(tileBounds, ctx.fCTM, kForward_MapDirection);
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    SkParallelRows(area.fTop, area.fBottom, area.width(), [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        uint32_t* dst = out.writableRow(y);
        for (int x = area.fLeft; x < area.fRight; ++x) {
          float acc[4] = {0, 0, 0, 0};
          for (int j = 0; j < fSize.height(); ++j) {
            for (int i = 0; i < fSize.width(); ++i) {
              SkPMColor4f s = SkFilterFetch(input, x - fOffset.fX + i, y - fOffset.fY + j,
                                            tileBounds, fTileMode);
              if (!fConvolveAlpha)
                s = s.fA > 0 ? SkPMColor4f{s.fR / s.fA, s.fG / s.fA, s.fB / s.fA, s.fA} : s;
              float k = fKernel[static_cast<size_t>(j * fSize.width() + i)];
              for (int c = 0; c < 4; ++c)
                acc[c] += k * s[c];
            }
          }
          SkPMColor4f result;
          if (fConvolveAlpha) {
            float a = std::clamp(acc[3] * fGain + fBias, 0.0f, 1.0f);
            result = {std::clamp(acc[0] * fGain + fBias, 0.0f, a),
                      std::clamp(acc[1] * fGain + fBias, 0.0f, a),
                      std::clamp(acc[2] * fGain + fBias, 0.0f, a), a};
          } else {
            // Colour convolved unpremultiplied; alpha kept from the centre.
            float a = SkFilterFetch(input, x, y, tileBounds, fTileMode).fA;
            result = {std::clamp(acc[0] * fGain + fBias, 0.0f, 1.0f) * a,
                      std::clamp(acc[1] * fGain + fBias, 0.0f, 1.0f) * a,
                      std::clamp(acc[2] * fGain + fBias, 0.0f, 1.0f) * a, a};
          }
          dst[x - area.fLeft] = SkFilterPack(result);
        }
      }
    });
    return out;
  }

 private:
  SkISize fSize;
  std::vector<float> fKernel;
  float fGain, fBias;
  SkIPoint fOffset;
  SkTileMode fTileMode;
  bool fConvolveAlpha;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::MatrixConvolution(const SkISize& kernelSize,
                                                       const SkScalar kernel[],
                                                       SkScalar gain,
                                                       SkScalar bias,
                                                       const SkIPoint& kernelOffset,
                                                       SkTileMode tileMode,
                                                       bool convolveAlpha,
                                                       sk_sp<SkImageFilter> input,
                                                       const CropRect& cropRect) {
  if (kernelSize.width() < 1 || kernelSize.height() < 1 || kernelSize.width() > kMaxKernelSize ||
      kernelSize.height() > kMaxKernelSize || !kernel) {
    return nullptr;
  }
  if (kernelOffset.fX < 0 || kernelOffset.fX >= kernelSize.width() || kernelOffset.fY < 0 ||
      kernelOffset.fY >= kernelSize.height() || !std::isfinite(gain) || !std::isfinite(bias)) {
    return nullptr;
  }
  std::vector<float> k(kernel, kernel + kernelSize.area());
  for (float v : k) {
    if (!std::isfinite(v))
      return nullptr;
  }
  return sk_make_sp<SkMatrixConvolutionImageFilter>(kernelSize, std::move(k), gain, bias,
                                                    kernelOffset, tileMode, convolveAlpha,
                                                    std::move(input), cropRect);
}
