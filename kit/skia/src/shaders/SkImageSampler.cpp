// Copyright Orvo Studio authors.
#include "src/shaders/SkImageSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>


#include "src/core/SkPixelIO.h"
#include "src/core/SkRowKernels.h"

namespace {

inline int FloorToInt(float v) {
  // Saturating floor: huge or NaN coordinates land far outside the image.
  if (!(v == v))
    return INT32_MIN / 2;
  if (v >= 1e9f)
    return 1000000000;
  if (v <= -1e9f)
    return -1000000000;
  return static_cast<int>(std::floor(v));
}

inline uint32_t Lerp8888(uint32_t a, uint32_t b, uint32_t t /* 0..256 */) {
  uint32_t it = 256 - t;
  uint32_t rb = ((a & 0x00FF00FF) * it + (b & 0x00FF00FF) * t + 0x00800080) >> 8;
  uint32_t ag = (((a >> 8) & 0x00FF00FF) * it + ((b >> 8) & 0x00FF00FF) * t + 0x00800080) >> 8;
  return (rb & 0x00FF00FF) | ((ag & 0x00FF00FF) << 8);
}

// The 8-bit weight (0..256) of a 32.32 fixed-point position: the top 8
// bits of its fraction, rounded.
inline uint32_t Weight(int64_t position) {
  return static_cast<uint32_t>((((position >> 16) & 0xFFFF) + 128) >> 8);
}

// A row of sample positions (u - offset, v - offset) + k (du, dv) in 32.32
// fixed point, so that a whole row adds no drift; `fits` is false when they
// would not fit.
struct FixedRow {
  bool fits = false;
  int64_t fx = 0, fy = 0, dx = 0, dy = 0;
};

FixedRow ToFixedRow(float u, float v, float du, float dv, int count, double offset) {
  constexpr double kOne = 4294967296.0;
  constexpr float kLimit = 1 << 28;
  const float uLast = u + du * static_cast<float>(count),
              vLast = v + dv * static_cast<float>(count);
  FixedRow row;
  row.fits = std::fabs(u) < kLimit && std::fabs(v) < kLimit && std::fabs(uLast) < kLimit &&
             std::fabs(vLast) < kLimit;
  if (!row.fits)
    return row;
  auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * kOne)); };
  row.fx = fixed(static_cast<double>(u) - offset);
  row.fy = fixed(static_cast<double>(v) - offset);
  row.dx = fixed(du);
  row.dy = fixed(dv);
  return row;
}

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The run [begin, end) of k in [0, count) where floor((f + d * k) / 2^32)
// lies in [lo, hi): positions move along a line, so the run is one piece.
std::pair<int, int> InsideRun(int64_t f, int64_t d, int lo, int hi, int count) {
  const int64_t low = static_cast<int64_t>(lo) << 32, high = static_cast<int64_t>(hi) << 32;
  int64_t first = 0, last = count;  // [first, last)
  if (d == 0) {
    if (f < low || f >= high)
      return {count, count};
  } else if (d > 0) {
    // low <= f + d k  and  f + d k < high
    first = std::max<int64_t>(first, FloorDiv(low - f + d - 1, d));
    last = std::min<int64_t>(last, FloorDiv(high - f + d - 1, d));
  } else {
    // f + d k >= low  <=>  k <= (f - low) / -d;  f + d k < high  <=>  k > (f - high) / -d
    first = std::max<int64_t>(first, FloorDiv(f - high, -d) + 1);
    last = std::min<int64_t>(last, FloorDiv(f - low, -d) + 1);
  }
  // Rounding of the divisions only ever narrows the run by checking its ends.
  auto inside = [&](int64_t k) {
    const int64_t p = f + d * k;
    return p >= low && p < high;
  };
  while (first < last && !inside(first))
    ++first;
  while (last > first && !inside(last - 1))
    --last;
  if (first >= last)
    return {count, count};
  return {static_cast<int>(first), static_cast<int>(last)};
}

float CubicWeight(float x, float B, float C) {
  // Mitchell-Netravali family.
  x = std::fabs(x);
  if (x < 1) {
    return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
  }
  if (x < 2) {
    return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
            (8 * B + 24 * C)) /
           6;
  }
  return 0;
}

}  // namespace

int SkTileIndex(int i, int lo, int hi, SkTileMode mode) {
  int n = hi - lo;
  if (n <= 0)
    return -1;
  int r = i - lo;
  switch (mode) {
    case SkTileMode::kClamp:
      r = std::clamp(r, 0, n - 1);
      break;
    case SkTileMode::kRepeat:
      r %= n;
      if (r < 0)
        r += n;
      break;
    case SkTileMode::kMirror: {
      int period = 2 * n;
      r %= period;
      if (r < 0)
        r += period;
      if (r >= n)
        r = period - 1 - r;
      break;
    }
    case SkTileMode::kDecal:
      if (r < 0 || r >= n)
        return -1;
      break;
  }
  return lo + r;
}

SkImageSampler::SkImageSampler(const SkPixmap& pixmap,
                               SkTileMode tileX,
                               SkTileMode tileY,
                               SkFilterMode filter,
                               bool useCubic,
                               SkCubicResampler cubic,
                               bool raw)
    : fPixmap(pixmap),
      fSubset(pixmap.bounds()),
      fTileX(tileX),
      fTileY(tileY),
      fFilter(filter),
      fUseCubic(useCubic),
      fCubic(cubic),
      fRaw(raw) {
  SkColorType ct = pixmap.colorType();
  SkAlphaType at = pixmap.alphaType();
  bool premulOrOpaque = at == kPremul_SkAlphaType || at == kOpaque_SkAlphaType || raw;
  fN32 =
      (ct == kBGRA_8888_SkColorType || ct == kRGBA_8888_SkColorType) && premulOrOpaque && !useCubic;
  fSwapRB = ct == kRGBA_8888_SkColorType;
  fOpaque = at == kOpaque_SkAlphaType;
  fPixels = static_cast<const uint8_t*>(pixmap.addr());
  fRowBytes = pixmap.rowBytes();
  // Whole pixels between rows, and every offset within 31 bits.
  if (fN32 && fRowBytes % 4 == 0 &&
      static_cast<uint64_t>(fRowBytes) * static_cast<uint64_t>(pixmap.height() + 1) < (1u << 31)) {
    fQuadStride = static_cast<int32_t>(fRowBytes / 4);
  }
}

int SkImageSampler::tileX(int i) const {
  return SkTileIndex(i, fSubset.fLeft, fSubset.fRight, fTileX);
}
int SkImageSampler::tileY(int j) const {
  return SkTileIndex(j, fSubset.fTop, fSubset.fBottom, fTileY);
}

SkPMColor4f SkImageSampler::fetch(int i, int j) const {
  int x = this->tileX(i);
  int y = this->tileY(j);
  if (x < 0 || y < 0)
    return {0, 0, 0, 0};
  SkPMColor4f c;
  // Raw sampling reads the stored values as they are (an unpremultiplied
  // image stays unpremultiplied).
  SkAlphaType at = fRaw ? kPremul_SkAlphaType : fPixmap.alphaType();
  SkLoadPixelRow(fPixmap.colorType(), at, fPixmap.addr(x, y), 1, &c);
  return c;
}

const uint32_t* SkImageSampler::storedRowN32(int i, int j, int count) const {
  if (!fN32 || fSwapRB || count <= 0 || j < fSubset.fTop || j >= fSubset.fBottom ||
      i < fSubset.fLeft || i > fSubset.fRight - count)
    return nullptr;
  return fPixmap.addr32(i, j);
}

uint32_t SkImageSampler::fetchN32(int i, int j) const {
  int x = this->tileX(i);
  int y = this->tileY(j);
  if (x < 0 || y < 0)
    return 0;
  return this->finishN32(this->stored32(x, y));
}

SkPMColor4f SkImageSampler::sample(float u, float v) const {
  if (fUseCubic) {
    float x = u - 0.5f, y = v - 0.5f;
    int i0 = FloorToInt(x), j0 = FloorToInt(y);
    float fx = x - i0, fy = y - j0;
    SkPMColor4f sum = {0, 0, 0, 0};
    for (int n = -1; n <= 2; ++n) {
      float wy = CubicWeight(fy - n, fCubic.B, fCubic.C);
      for (int m = -1; m <= 2; ++m) {
        float w = wy * CubicWeight(fx - m, fCubic.B, fCubic.C);
        sum = sum + this->fetch(i0 + m, j0 + n) * w;
      }
    }
    // Cubic filters overshoot; keep colours premultiplied and in range.
    sum.fA = std::clamp(sum.fA, 0.0f, 1.0f);
    sum.fR = std::clamp(sum.fR, 0.0f, sum.fA);
    sum.fG = std::clamp(sum.fG, 0.0f, sum.fA);
    sum.fB = std::clamp(sum.fB, 0.0f, sum.fA);
    return sum;
  }
  if (fFilter == SkFilterMode::kNearest)
    return this->fetch(FloorToInt(u), FloorToInt(v));
  float x = u - 0.5f, y = v - 0.5f;
  int i0 = FloorToInt(x), j0 = FloorToInt(y);
  float fx = x - i0, fy = y - j0;
  SkPMColor4f c00 = this->fetch(i0, j0), c10 = this->fetch(i0 + 1, j0);
  SkPMColor4f c01 = this->fetch(i0, j0 + 1), c11 = this->fetch(i0 + 1, j0 + 1);
  SkPMColor4f top = c00 * (1 - fx) + c10 * fx;
  SkPMColor4f bottom = c01 * (1 - fx) + c11 * fx;
  return top * (1 - fy) + bottom * fy;
}

void SkImageSampler::sampleRowN32(float u, float v, float du, float dv, int count, uint32_t* out)
    const {
  bool unitStep = du == 1 && dv == 0;
  bool onCentres = u - 0.5f == std::floor(u - 0.5f) && v - 0.5f == std::floor(v - 0.5f);
  if (unitStep && (fFilter == SkFilterMode::kNearest || onCentres)) {
    {
      // One source row, one pixel per pixel: copy runs between tile seams.
      int j = FloorToInt(v);
      int i = FloorToInt(u);
      int y = this->tileY(j);
      if (y < 0) {
        std::fill(out, out + count, 0u);
        return;
      }
      // Opaque images are trusted to store opaque alpha, as Qt's RGB32 does.
      bool plainCopy = !fSwapRB;
      for (int k = 0; k < count;) {
        int index = i + k;
        if (plainCopy && index >= fSubset.fLeft && index < fSubset.fRight) {
          // Inside the subset every tile mode is the identity.
          int run = std::min(count - k, fSubset.fRight - index);
          const uint32_t* src = fPixmap.addr32(index, y);
          std::copy(src, src + run, out + k);
          k += run;
        } else {
          out[k] = this->fetchN32(index, j);
          ++k;
        }
      }
      return;
    }
  }
  if (fFilter == SkFilterMode::kNearest) {
    this->sampleRowNearestN32(u, v, du, dv, count, out);
    return;
  }
  this->sampleRowBilinearN32(u, v, du, dv, count, out);
}

void SkImageSampler::sampleRowNearestN32(float u,
                                         float v,
                                         float du,
                                         float dv,
                                         int count,
                                         uint32_t* out) const {
  const FixedRow row = ToFixedRow(u, v, du, dv, count, /*offset=*/0);
  if (!row.fits) {
    for (int k = 0; k < count; ++k)
      out[k] = this->fetchN32(FloorToInt(u + du * k), FloorToInt(v + dv * k));
    return;
  }
  // The samples inside the subset need no tiling.
  const int64_t fx = row.fx, fy = row.fy, dx = row.dx, dy = row.dy;
  auto [beginX, endX] = InsideRun(fx, dx, fSubset.fLeft, fSubset.fRight, count);
  auto [beginY, endY] = InsideRun(fy, dy, fSubset.fTop, fSubset.fBottom, count);
  int begin = std::max(beginX, beginY), end = std::min(endX, endY);
  if (begin >= end)
    begin = end = count;
  auto tiled = [&](int k) {
    out[k] = this->fetchN32(static_cast<int>((fx + dx * k) >> 32),
                            static_cast<int>((fy + dy * k) >> 32));
  };
  for (int k = 0; k < begin; ++k)
    tiled(k);
  int64_t x = fx + dx * begin, y = fy + dy * begin;
  if (dy == 0) {
    const uint32_t* pixels = this->storedRow(static_cast<int>(y >> 32));
    for (int k = begin; k < end; ++k, x += dx)
      out[k] = pixels[x >> 32];
  } else {
    for (int k = begin; k < end; ++k, x += dx, y += dy)
      out[k] = this->storedRow(static_cast<int>(y >> 32))[x >> 32];
  }
  if (fSwapRB || fOpaque) {
    for (int k = begin; k < end; ++k)
      out[k] = this->finishN32(out[k]);
  }
  for (int k = end; k < count; ++k)
    tiled(k);
}

void SkImageSampler::sampleRowBilinearN32(float u,
                                          float v,
                                          float du,
                                          float dv,
                                          int count,
                                          uint32_t* out) const {
  // The weights are the top 8 fraction bits of the positions, rounded
  // (0..256).
  const FixedRow row = ToFixedRow(u, v, du, dv, count, /*offset=*/0.5);
  if (!row.fits) {
    for (int k = 0; k < count; ++k) {
      float x = u - 0.5f, y = v - 0.5f;
      int i0 = FloorToInt(x), j0 = FloorToInt(y);
      uint32_t fx = static_cast<uint32_t>((x - i0) * 256 + 0.5f);
      uint32_t fy = static_cast<uint32_t>((y - j0) * 256 + 0.5f);
      out[k] =
          Lerp8888(Lerp8888(this->fetchN32(i0, j0), this->fetchN32(i0, j0 + 1), fy),
                   Lerp8888(this->fetchN32(i0 + 1, j0), this->fetchN32(i0 + 1, j0 + 1), fy), fx);
      u += du;
      v += dv;
    }
    return;
  }
  const int64_t fx = row.fx, fy = row.fy, dx = row.dx, dy = row.dy;
  // The samples whose four neighbours all lie inside the subset form one
  // run (positions move along a line); they need no tiling.
  auto [beginX, endX] = InsideRun(fx, dx, fSubset.fLeft, fSubset.fRight - 1, count);
  auto [beginY, endY] = InsideRun(fy, dy, fSubset.fTop, fSubset.fBottom - 1, count);
  int begin = std::max(beginX, beginY), end = std::min(endX, endY);
  if (begin >= end)
    begin = end = count;
  auto tiled = [&](int k) {
    const int64_t x = fx + dx * k, y = fy + dy * k;
    out[k] = this->bilinearTiledN32(static_cast<int>(x >> 32), static_cast<int>(y >> 32),
                                    Weight(x), Weight(y));
  };
  for (int k = 0; k < begin; ++k)
    tiled(k);
  this->bilinearInsideN32(fx, fy, dx, dy, begin, end, out);
  for (int k = end; k < count; ++k)
    tiled(k);
}

uint32_t SkImageSampler::bilinearTiledN32(int i0, int j0, uint32_t tx, uint32_t ty) const {
  return Lerp8888(Lerp8888(this->fetchN32(i0, j0), this->fetchN32(i0, j0 + 1), ty),
                  Lerp8888(this->fetchN32(i0 + 1, j0), this->fetchN32(i0 + 1, j0 + 1), ty), tx);
}

const SkImageSampler::ColumnSteps* SkImageSampler::columnStepsFor(int64_t fx,
                                                                 int64_t dx,
                                                                 int count) const {
  ColumnSteps& steps = *fColumnSteps;
  std::call_once(steps.once, [&] {
    steps.fx = fx;
    steps.dx = dx;
    steps.count = count;
    steps.index.resize(static_cast<size_t>(count));
    steps.weights.resize(static_cast<size_t>(count) * 4);
    // In pieces: the steps kernel takes its fast road for up to 256.
    for (int start = 0; start < count; start += 256) {
      SkFixedPointStepsN32(fx + dx * start, dx, std::min(256, count - start), 0,
                           steps.index.data() + start, steps.weights.data() + 4 * start);
    }
  });
  if (steps.fx != fx || steps.dx != dx || steps.count < count)
    return nullptr;
  return &steps;
}

void SkImageSampler::bilinearInsideN32(int64_t fx,
                                       int64_t fy,
                                       int64_t dx,
                                       int64_t dy,
                                       int begin,
                                       int end,
                                       uint32_t* out) const {
  // Every road blends the two rows first, then the two columns, with the
  // same rounding, so their results agree to the bit with Lerp8888 above.
  // Rows are done in chunks: gather the neighbours, then blend whole rows.
  constexpr int kChunk = 128;
  uint32_t left[kChunk], right[kChunk], leftBelow[kChunk], rightBelow[kChunk];
  // Weights repeated for the four channels of their pixel.
  uint16_t tx[4 * kChunk], ty[4 * kChunk];
  int32_t columnIndex[kChunk], rowIndex[kChunk];

  // Along a row of the image (no step in y) every sample reads the same two
  // source rows: blend them once over all the columns the run reads, then
  // pick pairs out of the result. Up to this many columns (16 KB of stack);
  // beyond, and for turned draws, each sample gathers four neighbours.
  constexpr int kMaxRowColumns = 4096;
  uint32_t rowBuffer[kMaxRowColumns];
  const uint32_t* blendedRow = nullptr;
  int rowLo = 0;
  const ColumnSteps* kept = nullptr;
  if (dy == 0 && begin < end) {
    const int firstColumn = static_cast<int>((fx + dx * begin) >> 32);
    const int lastColumn = static_cast<int>((fx + dx * (end - 1)) >> 32);
    rowLo = std::min(firstColumn, lastColumn);
    const int columns = std::max(firstColumn, lastColumn) - rowLo + 2;
    if (columns <= kMaxRowColumns) {
      const int j0 = static_cast<int>(fy >> 32);
      const uint32_t wy = Weight(fy);
      const uint32_t* row0 = this->storedRow(j0) + rowLo;
      const uint32_t* row1 = this->storedRow(j0 + 1) + rowLo;
      blendedRow = wy == 0 ? row0 : wy == 256 ? row1 : rowBuffer;
      if (blendedRow == rowBuffer)
        SkLerpRowsN32(row0, row1, wy, columns, rowBuffer);
      kept = this->columnStepsFor(fx, dx, end);
    }
  }
  for (int start = begin; start < end; start += kChunk) {
    const int n = std::min(kChunk, end - start);
    const int64_t x0 = fx + dx * start, y0 = fy + dy * start;
    uint32_t* o = out + start;
    if (blendedRow) {
      const int32_t* index = columnIndex;
      const uint16_t* weights = tx;
      int base = 0;
      if (kept) {
        index = kept->index.data() + start;
        weights = kept->weights.data() + 4 * start;
        base = rowLo;
      } else {
        SkFixedPointStepsN32(x0, dx, n, rowLo, columnIndex, tx);
      }
      SkGatherPairsN32(blendedRow, index, base, n, left, right);
      SkLerpPixelsN32(left, right, weights, n, o);
    } else {
      SkFixedPointStepsN32(x0, dx, n, 0, columnIndex, tx);
      SkFixedPointStepsN32(y0, dy, n, 0, rowIndex, ty);
      if (fQuadStride > 0) {
        SkGatherQuadsN32(reinterpret_cast<const uint32_t*>(fPixels), fQuadStride, rowIndex,
                         columnIndex, n, left, right, leftBelow, rightBelow);
      } else {
        for (int k = 0; k < n; ++k) {
          const uint32_t* p = this->storedRow(rowIndex[k]) + columnIndex[k];
          const uint32_t* below = reinterpret_cast<const uint32_t*>(
              reinterpret_cast<const uint8_t*>(p) + fRowBytes);
          left[k] = p[0];
          right[k] = p[1];
          leftBelow[k] = below[0];
          rightBelow[k] = below[1];
        }
      }
      SkBilinearPixelsN32(left, right, leftBelow, rightBelow, tx, ty, n, o);
    }
    if (fSwapRB) {
      for (int k = 0; k < n; ++k)
        o[k] = this->finishN32(o[k]);
    } else if (fOpaque) {
      SkSetOpaqueRowN32(o, n);
    }
  }
}
