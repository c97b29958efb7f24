// Copyright Orvo Studio authors.
#include <algorithm>
#include <cmath>
#include <vector>

#include "include/effects/SkImageFilters.h"
#include "src/core/SkParallelRows.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"
#include "src/shaders/SkImageSampler.h"

namespace {

// Sigmas below this change no 8-bit pixel.
constexpr float kNoBlurSigma = 0.03f;
// Up to this sigma the exact Gaussian kernel is used; above it three box
// blurs, whose cost does not grow with the sigma.
constexpr float kMaxExactSigma = 2.0f;

constexpr int kBoxes = 5;

struct Pass {
  // Exact kernel (weights from -radius to radius), or extended boxes.
  std::vector<float> kernel;
  int radius = 0;
  int boxRadius = 0;      // each box sums [-r, r] ...
  float boxFraction = 0;  // ... plus this weight at -r - 1 and r + 1
  bool exact = true;
  int reach = 0;  // how far the pass reads on either side
};

Pass MakePass(float sigma) {
  Pass p;
  if (sigma < kNoBlurSigma) {
    p.kernel = {1.0f};  // identity along this axis
    return p;
  }
  if (sigma <= kMaxExactSigma) {
    p.radius = static_cast<int>(std::ceil(3 * sigma));
    p.kernel.resize(static_cast<size_t>(2 * p.radius + 1));
    double sum = 0;
    for (int i = -p.radius; i <= p.radius; ++i) {
      double w = std::exp(-(static_cast<double>(i) * i) / (2.0 * sigma * sigma));
      p.kernel[static_cast<size_t>(i + p.radius)] = static_cast<float>(w);
      sum += w;
    }
    for (float& w : p.kernel)
      w = static_cast<float>(w / sum);
    p.reach = p.radius;
    return p;
  }
  p.exact = false;
  // Five extended boxes (a box of radius r with fractional end weights),
  // each with a fifth of the variance, so that the combined variance is
  // exactly sigma^2 and the result stays within about one percent of the
  // true Gaussian at any sigma.
  double s2 = static_cast<double>(sigma) * sigma / kBoxes;
  int r = static_cast<int>(std::floor((std::sqrt(12 * s2 + 1) - 1) / 2));
  double alpha = (2.0 * r + 1) * (r * (r + 1.0) - 3 * s2) / (6 * (s2 - (r + 1.0) * (r + 1.0)));
  p.boxRadius = r;
  p.boxFraction = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  p.reach = kBoxes * (r + 1);
  return p;
}

// Blurs one line: `in` holds samples for positions [start - reach, end + reach)
// (4 floats each), `out` receives [start, end).
void BlurLine(const Pass& pass, std::vector<float>& in, int count, float* out) {
  int reach = pass.reach;
  if (pass.exact) {
    for (int i = 0; i < count; ++i) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = -pass.radius; k <= pass.radius; ++k) {
        float w = pass.kernel[static_cast<size_t>(k + pass.radius)];
        const float* s = &in[static_cast<size_t>(i + reach + k) * 4];
        for (int c = 0; c < 4; ++c)
          acc[c] += w * s[c];
      }
      for (int c = 0; c < 4; ++c)
        out[i * 4 + c] = acc[c];
    }
    return;
  }
  // Running-sum passes; each shrinks the valid range by r + 1 per side.
  std::vector<float> a = in, b(in.size(), 0.0f);
  int length = count + 2 * reach;
  int lo = 0, hi = length;
  int r = pass.boxRadius;
  float alpha = pass.boxFraction;
  float inv = 1.0f / (2 * r + 1 + 2 * alpha);
  auto at = [&](int index, int c) {
    return a[static_cast<size_t>(index) * 4 + static_cast<size_t>(c)];
  };
  for (int passIndex = 0; passIndex < kBoxes; ++passIndex) {
    int outLo = lo + r + 1, outHi = hi - r - 1;
    float sum[4] = {0, 0, 0, 0};
    for (int k = -r; k <= r; ++k) {
      for (int c = 0; c < 4; ++c)
        sum[c] += at(outLo + k, c);
    }
    for (int j = outLo; j < outHi; ++j) {
      for (int c = 0; c < 4; ++c) {
        b[static_cast<size_t>(j) * 4 + static_cast<size_t>(c)] =
            (sum[c] + alpha * (at(j - r - 1, c) + at(j + r + 1, c))) * inv;
      }
      if (j + 1 < outHi) {
        for (int c = 0; c < 4; ++c)
          sum[c] += at(j + r + 1, c) - at(j - r, c);
      }
    }
    std::swap(a, b);
    lo = outLo;
    hi = outHi;
  }
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c)
      out[i * 4 + c] = a[static_cast<size_t>(i + reach) * 4 + c];
  }
}

class SkBlurImageFilter final : public SkImageFilter_Base {
 public:
  SkBlurImageFilter(SkSize sigma, SkTileMode tile, sk_sp<SkImageFilter> input, const SkRect* crop)
      : SkImageFilter_Base({std::move(input)}, crop), fSigma(sigma), fTileMode(tile) {}

  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    SkSize s = this->deviceSigma(ctm);
    if (direction == kReverse_MapDirection) {
      // Everything the passes read.
      return src.makeOutset(MakePass(s.width()).reach + 1, MakePass(s.height()).reach + 1);
    }
    return src.makeOutset(static_cast<int>(std::ceil(3 * s.width())) + 1,
                          static_cast<int>(std::ceil(3 * s.height())) + 1);
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    return bounds.makeOutset(3 * fSigma.width(), 3 * fSigma.height());
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult input = this->filterInput(0, ctx);
    // The crop rectangle limits the input as well as the output: the tile
    // mode then repeats the cropped content's edges.
    if (auto crop = this->deviceCrop(ctx.fCTM))
      input = SkCropResult(input, *crop);
    if (input.isEmpty())
      return input;
    SkSize sigma = this->deviceSigma(ctx.fCTM);
    Pass px = MakePass(sigma.width()), py = MakePass(sigma.height());
    SkIRect inBounds = input.bounds();
    // The output ends 3 sigma (rounded down) from the input, where the
    // Gaussian has fallen below a tenth of one 8-bit step of an edge, so
    // that it stays inside the filter's conservative bounds.
    SkIRect area =
        fTileMode == SkTileMode::kDecal
            ? inBounds.makeOutset(std::min(px.reach, static_cast<int>(3 * sigma.width())),
                                  std::min(py.reach, static_cast<int>(3 * sigma.height())))
            : ctx.fDesiredOutput;
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    // Rows of the horizontal result needed by the vertical pass.
    SkIRect rows =
        SkIRect::MakeLTRB(area.fLeft, area.fTop - py.reach, area.fRight, area.fBottom + py.reach);
    if (fTileMode == SkTileMode::kDecal || fTileMode == SkTileMode::kClamp) {
      // Outside the input rows the horizontal result is transparent (decal)
      // or the edge row (clamp): only input rows need computing.
      rows.fTop = std::max(rows.fTop, inBounds.fTop);
      rows.fBottom = std::min(rows.fBottom, inBounds.fBottom);
    } else {
      rows.fTop = inBounds.fTop;
      rows.fBottom = inBounds.fBottom;
    }
    int width = area.width();
    int height = rows.height();
    if (height <= 0)
      return SkFilterResult();
    std::vector<float> horizontal(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SkParallelRows(rows.fTop, rows.fBottom, width, [&](int y0, int y1) {
      std::vector<float> line(static_cast<size_t>(width + 2 * px.reach) * 4);
      for (int y = y0; y < y1; ++y) {
        for (int i = 0; i < width + 2 * px.reach; ++i) {
          SkPMColor4f c = SkFilterFetch(input, area.fLeft - px.reach + i, y, inBounds, fTileMode);
          std::copy(c.vec(), c.vec() + 4, &line[static_cast<size_t>(i) * 4]);
        }
        BlurLine(px, line, width,
                 &horizontal[static_cast<size_t>(y - rows.fTop) * static_cast<size_t>(width) * 4]);
      }
    });
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    SkParallelRows(area.fLeft, area.fRight, area.height(), [&](int x0, int x1) {
      std::vector<float> line(static_cast<size_t>(area.height() + 2 * py.reach) * 4);
      std::vector<float> result(static_cast<size_t>(area.height()) * 4);
      for (int x = x0; x < x1; ++x) {
        size_t column = static_cast<size_t>(x - area.fLeft);
        for (int i = 0; i < area.height() + 2 * py.reach; ++i) {
          int y = area.fTop - py.reach + i;
          int ty = SkTileIndex(y, inBounds.fTop, inBounds.fBottom, fTileMode);
          float* dst = &line[static_cast<size_t>(i) * 4];
          if (ty < rows.fTop || ty >= rows.fBottom) {
            std::fill(dst, dst + 4, 0.0f);
          } else {
            const float* src =
                &horizontal[(static_cast<size_t>(ty - rows.fTop) * static_cast<size_t>(width) +
                             column) *
                            4];
            std::copy(src, src + 4, dst);
          }
        }
        BlurLine(py, line, area.height(), result.data());
        for (int y = area.fTop; y < area.fBottom; ++y) {
          const float* c = &result[static_cast<size_t>(y - area.fTop) * 4];
          out.writableRow(y)[column] = SkFilterPack({c[0], c[1], c[2], c[3]});
        }
      }
    });
    return out;
  }

 private:
  // The standard deviations of the blur seen in device space along x and y
  // (the marginals of the transformed Gaussian): exact for scales and
  // quarter turns; other rotations lose only the blur's shear.
  SkSize deviceSigma(const SkMatrix& ctm) const {
    if (ctm.hasPerspective())
      return fSigma;
    double sx = fSigma.width(), sy = fSigma.height();
    double a = ctm.getScaleX(), b = ctm.getSkewX(), c = ctm.getSkewY(), d = ctm.getScaleY();
    return {static_cast<float>(std::sqrt(a * a * sx * sx + b * b * sy * sy)),
            static_cast<float>(std::sqrt(c * c * sx * sx + d * d * sy * sy))};
  }

  SkSize fSigma;
  SkTileMode fTileMode;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Blur(SkScalar sigmaX,
                                          SkScalar sigmaY,
                                          SkTileMode tileMode,
                                          sk_sp<SkImageFilter> input,
                                          const CropRect& cropRect) {
  if (!(sigmaX >= 0) || !(sigmaY >= 0) || !std::isfinite(sigmaX) || !std::isfinite(sigmaY))
    return nullptr;
  if (sigmaX < kNoBlurSigma && sigmaY < kNoBlurSigma && !cropRect)
    return input;
  return sk_make_sp<SkBlurImageFilter>(SkSize{sigmaX, sigmaY}, tileMode, std::move(input),
                                       cropRect);
}
