// Copyright Orvo Studio authors.
#include "src/core/SkRowKernels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"

namespace {

// The per-pixel integer arithmetic the kernels must reproduce bit for bit.
uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
uint32_t Channel(uint32_t p, int c) {
  return (p >> (8 * c)) & 0xFF;
}
uint32_t SrcOverPixel(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c)
    out |= std::min<uint32_t>(Channel(s, c) + Div255(Channel(d, c) * (255 - (s >> 24))), 255)
           << (8 * c);
  return out;
}
uint32_t ScalePixel(uint32_t p, uint32_t scale) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c)
    out |= Div255(Channel(p, c) * scale) << (8 * c);
  return out;
}
uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t t) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c)
    out |= ((Channel(a, c) * (256 - t) + Channel(b, c) * t + 128) >> 8) << (8 * c);
  return out;
}

// Premultiplied pixels: a mix of opaque, transparent and translucent ones,
// in runs so that whole blocks of each kind occur too.
std::vector<uint32_t> PremulPixels(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int kind = (i / 9 + static_cast<int>(seed)) % 3;
    const uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : random() % 256;
    uint32_t p = a << 24;
    for (int c = 0; c < 3; ++c)
      p |= (a == 0 ? 0 : random() % (a + 1)) << (8 * c);
    pixels[static_cast<size_t>(i)] = p;
  }
  return pixels;
}

std::vector<uint8_t> Coverage(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> coverage(static_cast<size_t>(count));
  for (auto& c : coverage) {
    const uint32_t r = random() % 4;
    c = static_cast<uint8_t>(r == 0 ? 0 : r == 1 ? 255 : random() % 256);
  }
  return coverage;
}

// Widths around the vector and block sizes, and a single pixel.
constexpr int kWidths[] = {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64, 257};

TEST(SkRowKernelsTest, BlendsMatchThePerPixelArithmeticAtEveryWidth) {
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    const std::vector<uint32_t> src = PremulPixels(width, 1);
    const std::vector<uint32_t> dst = PremulPixels(width, 2);
    const std::vector<uint8_t> coverage = Coverage(width, 3);
    const uint32_t solid = 0x80402010;  // translucent, premultiplied

    std::vector<uint32_t> over = dst, solidOver = dst, masked = dst, solidMasked = dst,
                          srcMasked = dst, solidSrcMasked = dst;
    SkSrcOverRowN32(src.data(), over.data(), width);
    SkSrcOverSolidRowN32(solid, solidOver.data(), width);
    SkSrcOverMaskRowN32(src.data(), coverage.data(), masked.data(), width);
    SkSrcOverSolidMaskRowN32(solid, coverage.data(), solidMasked.data(), width);
    SkSrcMaskRowN32(src.data(), coverage.data(), srcMasked.data(), width);
    SkSrcSolidMaskRowN32(solid, coverage.data(), solidSrcMasked.data(), width);
    for (int i = 0; i < width; ++i) {
      const size_t k = static_cast<size_t>(i);
      const uint32_t c = coverage[k];
      EXPECT_EQ(over[k], SrcOverPixel(src[k], dst[k])) << i;
      EXPECT_EQ(solidOver[k], SrcOverPixel(solid, dst[k])) << i;
      EXPECT_EQ(masked[k], SrcOverPixel(ScalePixel(src[k], c), dst[k])) << i;
      EXPECT_EQ(solidMasked[k], SrcOverPixel(ScalePixel(solid, c), dst[k])) << i;
      EXPECT_EQ(srcMasked[k], ScalePixel(src[k], c) + ScalePixel(dst[k], 255 - c)) << i;
      EXPECT_EQ(solidSrcMasked[k], ScalePixel(solid, c) + ScalePixel(dst[k], 255 - c)) << i;
    }
  }
}

TEST(SkRowKernelsTest, LerpsMatchThePerPixelArithmeticForEveryWeight) {
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    const std::vector<uint32_t> a = PremulPixels(width, 4), b = PremulPixels(width, 5);
    std::vector<uint16_t> weights(static_cast<size_t>(width) * 4);
    for (int i = 0; i < width; ++i) {
      for (int c = 0; c < 4; ++c)
        weights[static_cast<size_t>(i * 4 + c)] = static_cast<uint16_t>((i * 37) % 257);
    }
    std::vector<uint32_t> rows(static_cast<size_t>(width)), pixels(static_cast<size_t>(width));
    for (uint32_t t : {0u, 1u, 128u, 255u, 256u}) {
      SkLerpRowsN32(a.data(), b.data(), t, width, rows.data());
      for (int i = 0; i < width; ++i)
        EXPECT_EQ(rows[static_cast<size_t>(i)], LerpPixel(a[i], b[i], t)) << i << " t " << t;
    }
    SkLerpPixelsN32(a.data(), b.data(), weights.data(), width, pixels.data());
    for (int i = 0; i < width; ++i) {
      EXPECT_EQ(pixels[static_cast<size_t>(i)],
                LerpPixel(a[i], b[i], weights[static_cast<size_t>(i * 4)]))
          << i;
    }
  }
}

TEST(SkRowKernelsTest, CoverageExtentFindsTheCoveredRunAtAnyPosition) {
  const struct {
    std::vector<uint8_t> coverage;
    int first, end;
    bool full;
  } cases[] = {
      {{}, 0, 0, false},
      {{0}, 1, 1, false},
      {{255}, 0, 1, true},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 17, 17, false},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 9, 10, false},
      {{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, false},
      {{0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0}, 1, 11, true},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 128, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, 12, false},
      {{255, 0, 255}, 0, 3, false},
  };
  for (const auto& test : cases) {
    const int count = static_cast<int>(test.coverage.size());
    SCOPED_TRACE(count);
    int first = -1, end = -1;
    bool full = !test.full;
    SkCoverageExtent(test.coverage.data(), count, &first, &end, &full);
    EXPECT_EQ(first, test.first);
    EXPECT_EQ(end, test.end);
    if (first < end) {
      EXPECT_EQ(full, test.full);
    }
  }
}

TEST(SkRowKernelsTest, FullRunIsTheFullyCoveredMiddleOrNothing) {
  const struct {
    std::vector<uint8_t> coverage;
    int first, end;
  } cases[] = {
      {{}, 0, 0},
      {{0, 7, 254}, 3, 3},
      {{255}, 0, 1},
      {{9, 255, 255, 255, 40}, 1, 4},
      {{255, 255, 255, 12, 0}, 0, 3},
      {{1, 2, 255}, 2, 3},
      {{30, 255, 255, 128, 255, 255, 30}, 7, 7},
      {{255, 0, 255}, 3, 3},
  };
  for (const auto& test : cases) {
    const int count = static_cast<int>(test.coverage.size());
    SCOPED_TRACE(testing::PrintToString(test.coverage));
    int first = -1, end = -1;
    SkFullRun(test.coverage.data(), count, &first, &end);
    EXPECT_EQ(first, test.first);
    EXPECT_EQ(end, test.end);
  }
}

TEST(SkRowKernelsTest, GatheredBilinearBlendsMatchThePerPixelArithmetic) {
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    const std::vector<uint32_t> row = PremulPixels(width + 8, 9),
                                below = PremulPixels(width + 8, 10);
    std::vector<int32_t> index(static_cast<size_t>(width));
    std::vector<uint16_t> tx(static_cast<size_t>(width) * 4), ty(tx.size());
    for (int k = 0; k < width; ++k) {
      index[static_cast<size_t>(k)] = 3 + (k * 5) / 7;  // within row[2, width + 8)
      for (int c = 0; c < 4; ++c) {
        tx[static_cast<size_t>(k * 4 + c)] = static_cast<uint16_t>((k * 41) % 257);
        ty[static_cast<size_t>(k * 4 + c)] = static_cast<uint16_t>((k * 67 + 13) % 257);
      }
    }
    std::vector<uint32_t> left(static_cast<size_t>(width)), right(left.size()),
        leftBelow(left.size()), rightBelow(left.size()), out(left.size());
    SkGatherPairsN32(row.data(), index.data(), /*base=*/1, width, left.data(), right.data());
    SkGatherPairsN32(below.data(), index.data(), /*base=*/1, width, leftBelow.data(),
                     rightBelow.data());
    SkBilinearPixelsN32(left.data(), right.data(), leftBelow.data(), rightBelow.data(), tx.data(),
                        ty.data(), width, out.data());
    for (int k = 0; k < width; ++k) {
      const size_t i = static_cast<size_t>(index[static_cast<size_t>(k)] - 1);
      EXPECT_EQ(left[static_cast<size_t>(k)], row[i]) << k;
      EXPECT_EQ(right[static_cast<size_t>(k)], row[i + 1]) << k;
      const uint32_t wx = tx[static_cast<size_t>(k * 4)], wy = ty[static_cast<size_t>(k * 4)];
      EXPECT_EQ(out[static_cast<size_t>(k)], LerpPixel(LerpPixel(row[i], below[i], wy),
                                                       LerpPixel(row[i + 1], below[i + 1], wy), wx))
          << k;
    }
  }
}

// Draws `draw` on an N32 surface (the integer rows) and on an RGBA one (the
// general float road), both cleared to a translucent colour with `under`
// drawn over it, and answers the largest channel difference.
int WorstDifference(void (*under)(SkCanvas*), const std::function<void(SkCanvas*)>& draw) {
  constexpr int kW = 41, kH = 27;
  sk_sp<SkSurface> fast = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(kW, kH));
  sk_sp<SkSurface> general =
      SkSurfaces::Raster(SkImageInfo::Make(kW, kH, kRGBA_8888_SkColorType, kPremul_SkAlphaType));
  for (SkSurface* surface : {fast.get(), general.get()}) {
    surface->getCanvas()->clear(SkColorSetARGB(200, 30, 60, 90));
    if (under)
      under(surface->getCanvas());
    draw(surface->getCanvas());
  }
  std::vector<uint32_t> a(kW * kH), b(kW * kH);
  const SkImageInfo readInfo = SkImageInfo::MakeN32Premul(kW, kH);
  if (!fast->readPixels(readInfo, a.data(), kW * 4, 0, 0) ||
      !general->readPixels(readInfo, b.data(), kW * 4, 0, 0)) {
    ADD_FAILURE() << "readPixels failed";
    return 255;
  }
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < 4; ++c)
      worst = std::max(
          worst, std::abs(static_cast<int>(Channel(a[i], c)) - static_cast<int>(Channel(b[i], c))));
  }
  return worst;
}

sk_sp<SkImage> TestImage(int width, int height, uint32_t seed) {
  const std::vector<uint32_t> pixels = PremulPixels(width * height, seed);
  const SkImageInfo info = SkImageInfo::MakeN32Premul(width, height);
  return SkImages::RasterFromPixmapCopy(SkPixmap(info, pixels.data(), info.minRowBytes()));
}

// Images drawn 1:1, scaled and turned: the integer rows of an N32 surface
// against the float road of an RGBA surface, pixel by pixel, including the
// image's edges, a clip and a one-pixel image.
TEST(SkRowKernelsTest, ImageDrawsAgreeWithTheGeneralRoad) {
  const sk_sp<SkImage> image = TestImage(37, 21, 6);
  const uint32_t one = 0x80402010;
  const sk_sp<SkImage> dot =
      SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(1, 1), &one, 4));
  ASSERT_TRUE(image && dot);
  const struct {
    const char* name;
    std::function<void(SkCanvas*)> draw;
  } cases[] = {
      {"1:1 at a whole-pixel offset, partly outside",
       [&](SkCanvas* c) { c->drawImage(image, -5, 3); }},
      {"1:1 through a clip",
       [&](SkCanvas* c) {
         c->clipRect(SkRect::MakeLTRB(4.5f, 2, 30, 17), /*doAntiAlias=*/true);
         c->drawImage(image, 2, 1);
       }},
      {"1:1 with paint alpha",
       [&](SkCanvas* c) {
         SkPaint paint;
         paint.setAlphaf(0.5f);
         c->drawImage(image, 1, 1, SkSamplingOptions(), &paint);
       }},
      {"scaled, linear",
       [&](SkCanvas* c) {
         c->drawImageRect(image, SkRect::MakeXYWH(3.25f, 2.5f, 29, 13),
                          SkSamplingOptions(SkFilterMode::kLinear));
       }},
      {"scaled, nearest",
       [&](SkCanvas* c) {
         c->drawImageRect(image, SkRect::MakeXYWH(1, 2, 45, 29), SkSamplingOptions());
       }},
      {"turned, linear",
       [&](SkCanvas* c) {
         c->rotate(7, 20, 12);
         c->drawImageRect(image, SkRect::MakeXYWH(2, 2, 33, 19),
                          SkSamplingOptions(SkFilterMode::kLinear));
       }},
      {"turned, nearest",
       [&](SkCanvas* c) {
         c->rotate(-11, 20, 12);
         c->drawImageRect(image, SkRect::MakeXYWH(-4, 1, 40, 22), SkSamplingOptions());
       }},
      {"one-pixel image stretched",
       [&](SkCanvas* c) {
         c->drawImageRect(dot, SkRect::MakeXYWH(3, 3, 11, 5),
                          SkSamplingOptions(SkFilterMode::kLinear));
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The integer road rounds bilinear weights to 8 bits.
    EXPECT_LE(WorstDifference(nullptr, test.draw), 2);
  }
}

// Every mode of the integer road, for a solid colour and an image, with full
// coverage and through anti-aliased edges, over a destination of mixed
// alpha.
TEST(SkRowKernelsTest, BlendModesAgreeWithTheGeneralRoad) {
  const sk_sp<SkImage> image = TestImage(23, 17, 7);
  ASSERT_TRUE(image);
  auto mixedDestination = [](SkCanvas* canvas) { canvas->drawImage(TestImage(41, 27, 8), 0, 0); };
  using M = SkBlendMode;
  for (SkBlendMode mode : {M::kClear, M::kSrc, M::kDst, M::kSrcOver, M::kDstOver, M::kSrcIn,
                           M::kDstIn, M::kSrcOut, M::kDstOut, M::kSrcATop, M::kDstATop, M::kXor,
                           M::kPlus, M::kModulate, M::kScreen, M::kMultiply}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SkPaint paint;
    paint.setBlendMode(mode);
    paint.setColor(SkColorSetARGB(170, 250, 120, 40));
    for (bool antiAlias : {false, true}) {
      paint.setAntiAlias(antiAlias);
      EXPECT_LE(WorstDifference(mixedDestination,
                                [&](SkCanvas* c) {
                                  c->drawRect(SkRect::MakeLTRB(2.5f, 3.25f, 30.75f, 20.5f), paint);
                                }),
                2);
      EXPECT_LE(WorstDifference(mixedDestination,
                                [&](SkCanvas* c) {
                                  c->clipRect(SkRect::MakeLTRB(1.5f, 1, 39, 25.5f), antiAlias);
                                  c->drawImage(image, 3, 4, SkSamplingOptions(), &paint);
                                }),
                2);
    }
  }
}

}  // namespace
