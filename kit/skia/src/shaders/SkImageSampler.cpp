// Copyright Orvo Studio authors.
#include "src/shaders/SkImageSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "src/core/SkPixelIO.h"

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
    for (int k = 0; k < count; ++k) {
      out[k] = this->fetchN32(FloorToInt(u), FloorToInt(v));
      u += du;
      v += dv;
    }
    return;
  }
  this->sampleRowBilinearN32(u, v, du, dv, count, out);
}

void SkImageSampler::sampleRowBilinearN32(float u,
                                          float v,
                                          float du,
                                          float dv,
                                          int count,
                                          uint32_t* out) const {
  // Positions in 32.32 fixed point, so a whole row adds no drift; the
  // weights are their top 8 fraction bits, rounded (0..256).
  constexpr double kOne = 4294967296.0;
  constexpr float kLimit = 1 << 28;
  const float uLast = u + du * static_cast<float>(count),
              vLast = v + dv * static_cast<float>(count);
  const bool fixedFits = std::fabs(u) < kLimit && std::fabs(v) < kLimit &&
                         std::fabs(uLast) < kLimit && std::fabs(vLast) < kLimit;
  if (!fixedFits) {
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
  int64_t fx = static_cast<int64_t>(std::llround((static_cast<double>(u) - 0.5) * kOne));
  int64_t fy = static_cast<int64_t>(std::llround((static_cast<double>(v) - 0.5) * kOne));
  const int64_t dx = static_cast<int64_t>(std::llround(static_cast<double>(du) * kOne));
  const int64_t dy = static_cast<int64_t>(std::llround(static_cast<double>(dv) * kOne));
  const int left = fSubset.fLeft, top = fSubset.fTop;
  const int right = fSubset.fRight - 1,
            bottom = fSubset.fBottom - 1;  // last index with a neighbour after it
  const bool swapRB = fSwapRB, opaque = fOpaque;
  // Every road blends the two rows first, then the two columns, with the
  // same rounding, so their results agree to the bit.
  for (int k = 0; k < count; ++k, fx += dx, fy += dy) {
    const int i0 = static_cast<int>(fx >> 32), j0 = static_cast<int>(fy >> 32);
    const uint32_t tx = static_cast<uint32_t>((((fx >> 16) & 0xFFFF) + 128) >> 8);
    const uint32_t ty = static_cast<uint32_t>((((fy >> 16) & 0xFFFF) + 128) >> 8);
    if (i0 >= left && i0 < right && j0 >= top && j0 < bottom) {
      // All four neighbours inside: no tiling needed.
      const uint8_t* row0 =
          fPixels + static_cast<size_t>(j0) * fRowBytes + static_cast<size_t>(i0) * 4;
      const uint8_t* row1 = row0 + fRowBytes;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128();
      const __m128i top16 =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)), zero);
      const __m128i bottom16 =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1)), zero);
      const __m128i half = _mm_set1_epi16(128);
      __m128i vertical =
          _mm_add_epi16(_mm_mullo_epi16(top16, _mm_set1_epi16(static_cast<short>(256 - ty))),
                        _mm_mullo_epi16(bottom16, _mm_set1_epi16(static_cast<short>(ty))));
      vertical = _mm_srli_epi16(_mm_add_epi16(vertical, half), 8);
      const short wl = static_cast<short>(256 - tx), wr = static_cast<short>(tx);
      __m128i weighted = _mm_mullo_epi16(vertical, _mm_set_epi16(wr, wr, wr, wr, wl, wl, wl, wl));
      __m128i sum = _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
      sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
      uint32_t c = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
      uint32_t p00, p10, p01, p11;
      std::memcpy(&p00, row0, 4);
      std::memcpy(&p10, row0 + 4, 4);
      std::memcpy(&p01, row1, 4);
      std::memcpy(&p11, row1 + 4, 4);
      uint32_t c = Lerp8888(Lerp8888(p00, p01, ty), Lerp8888(p10, p11, ty), tx);
#endif
      if (swapRB)
        c = (c & 0xFF00FF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
      if (opaque)
        c |= 0xFF000000;
      out[k] = c;
    } else {
      out[k] =
          Lerp8888(Lerp8888(this->fetchN32(i0, j0), this->fetchN32(i0, j0 + 1), ty),
                   Lerp8888(this->fetchN32(i0 + 1, j0), this->fetchN32(i0 + 1, j0 + 1), ty), tx);
    }
  }
}
