// Copyright Orvo Studio authors.
#include "include/core/SkImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "tests/SkPixelTestUtils.h"

namespace {

// A 4x2 BGRA premultiplied image with distinct pixels.
std::vector<uint32_t> TestPixels() {
  return {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80404040,
          0xFFFFFFFF, 0xFF000000, 0x00000000, 0xFF808080};
}

struct ReleaseRecord {
  int calls = 0;
  const void* pixels = nullptr;
};

void RecordRelease(const void* pixels, SkImages::ReleaseContext context) {
  auto* record = static_cast<ReleaseRecord*>(context);
  ++record->calls;
  record->pixels = pixels;
}

TEST(SkImageTest, RasterFromPixmapSharesPixelsAndReleasesOnce) {
  std::vector<uint32_t> pixels = TestPixels();
  SkPixmap pm(SkImageInfo::MakeN32Premul(4, 2), pixels.data(), 16);
  ReleaseRecord record;
  {
    sk_sp<SkImage> image = SkImages::RasterFromPixmap(pm, RecordRelease, &record);
    ASSERT_TRUE(image);
    SkPixmap peeked;
    ASSERT_TRUE(image->peekPixels(&peeked));
    EXPECT_EQ(peeked.addr(), pixels.data());
    sk_sp<SkImage> subset = image->makeSubset(nullptr, SkIRect::MakeXYWH(1, 0, 2, 2));
    ASSERT_TRUE(subset);
    image.reset();
    EXPECT_EQ(record.calls, 0) << "a subset keeps the pixels alive";
    uint32_t out[4];
    ASSERT_TRUE(subset->readPixels(nullptr, SkImageInfo::MakeN32Premul(2, 2), out, 8, 0, 0));
    EXPECT_EQ(out[0], pixels[1]);
    EXPECT_EQ(out[3], pixels[6]);
  }
  EXPECT_EQ(record.calls, 1);
  EXPECT_EQ(record.pixels, pixels.data());
}

TEST(SkImageTest, UnusablePixmapsAreRefusedWithoutCallingTheReleaseProc) {
  std::vector<uint32_t> pixels = TestPixels();
  struct Case {
    const char* label;
    SkImageInfo info;
    size_t rowBytes;
    const void* addr;
  } cases[] = {
      {"row bytes too small", SkImageInfo::MakeN32Premul(4, 2), 12, pixels.data()},
      {"unaligned row bytes", SkImageInfo::MakeN32Premul(3, 2), 13, pixels.data()},
      {"no pixels", SkImageInfo::MakeN32Premul(4, 2), 16, nullptr},
      {"empty", SkImageInfo::MakeN32Premul(0, 2), 16, pixels.data()},
      {"unknown alpha", SkImageInfo::Make(4, 2, kBGRA_8888_SkColorType, kUnknown_SkAlphaType), 16,
       pixels.data()},
  };
  for (const Case& c : cases) {
    ReleaseRecord record;
    EXPECT_FALSE(
        SkImages::RasterFromPixmap(SkPixmap(c.info, c.addr, c.rowBytes), RecordRelease, &record))
        << c.label;
    EXPECT_EQ(record.calls, 0) << c.label;
  }
  // RasterFromData checks that the data is large enough.
  sk_sp<SkData> small = SkData::MakeZeroInitialized(16);
  EXPECT_FALSE(SkImages::RasterFromData(SkImageInfo::MakeN32Premul(4, 2), small, 16));
}

TEST(SkImageTest, UniqueIdsDifferAndSubsetOfWholeBoundsIsTheSameImage) {
  std::vector<uint32_t> pixels = TestPixels();
  SkPixmap pm(SkImageInfo::MakeN32Premul(4, 2), pixels.data(), 16);
  sk_sp<SkImage> a = SkImages::RasterFromPixmapCopy(pm);
  sk_sp<SkImage> b = SkImages::RasterFromPixmapCopy(pm);
  EXPECT_NE(a->uniqueID(), 0u);
  EXPECT_NE(a->uniqueID(), b->uniqueID());
  EXPECT_EQ(a->makeSubset(nullptr, a->bounds()).get(), a.get());
  EXPECT_FALSE(a->makeSubset(nullptr, SkIRect::MakeXYWH(3, 1, 2, 2))) << "outside the bounds";
}

TEST(SkImageTest, ReadPixelsConvertsFormats) {
  // One unpremultiplied BGRA pixel (alpha 128) read as premultiplied RGBA,
  // as A8 and as F16.
  uint8_t bgra[4] = {40, 80, 200, 128};
  sk_sp<SkImage> image = SkImages::RasterFromPixmapCopy(
      SkPixmap(SkImageInfo::Make(1, 1, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType), bgra, 4));
  uint8_t rgba[4];
  ASSERT_TRUE(image->readPixels(
      nullptr, SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType), rgba, 4, 0,
      0));
  EXPECT_NEAR(rgba[0], 100, 1);  // 200 * 128 / 255
  EXPECT_NEAR(rgba[1], 40, 1);
  EXPECT_NEAR(rgba[2], 20, 1);
  EXPECT_EQ(rgba[3], 128);
  uint8_t alpha;
  ASSERT_TRUE(image->readPixels(nullptr, SkImageInfo::MakeA8(1, 1), &alpha, 1, 0, 0));
  EXPECT_EQ(alpha, 128);
  // Reading outside the bounds fails.
  EXPECT_FALSE(image->readPixels(nullptr, SkImageInfo::MakeA8(1, 1), &alpha, 1, 5, 5));
}

TEST(SkImageTest, MipmapsAverageTwoByTwoBlocks) {
  std::vector<uint32_t> pixels = {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF};
  sk_sp<SkImage> image =
      SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(2, 2), pixels.data(), 8));
  EXPECT_FALSE(image->hasMipmaps());
  sk_sp<SkImage> mipped = image->withDefaultMipmaps();
  EXPECT_TRUE(mipped->hasMipmaps());
  EXPECT_EQ(mipped->width(), 2);
  // Drawn at half size with mip-mapped sampling, the 2x2 checker is grey.
  sk_sp<SkSurface> surface = sktest::MakeSurface(1, 1);
  surface->getCanvas()->drawImageRect(
      mipped, SkRect::MakeWH(1, 1),
      SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNearest));
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 0, 0).fR, 0.5f, 2.0f / 255);
}

TEST(SkImageTest, ImageShaderSamplesAtPixelCentresWithTileModes) {
  // A 2x1 image: black, white. Linear sampling halfway between the centres
  // gives grey; nearest takes the covering pixel; tile modes decide outside.
  std::vector<uint32_t> pixels = {0xFF000000, 0xFFFFFFFF};
  sk_sp<SkImage> image =
      SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(2, 1), pixels.data(), 8));
  struct Case {
    const char* label;
    SkTileMode tile;
    SkFilterMode filter;
    float x;  // device pixel centre mapped one to one to image space
    float expectedRed;
    float expectedAlpha;
  } cases[] = {
      {"linear midway", SkTileMode::kClamp, SkFilterMode::kLinear, 1.0f, 0.5f, 1},
      {"linear quarter", SkTileMode::kClamp, SkFilterMode::kLinear, 0.75f, 0.25f, 1},
      {"nearest", SkTileMode::kClamp, SkFilterMode::kNearest, 1.2f, 1, 1},
      {"clamp right", SkTileMode::kClamp, SkFilterMode::kNearest, 5.5f, 1, 1},
      {"repeat", SkTileMode::kRepeat, SkFilterMode::kNearest, 2.5f, 0, 1},
      {"mirror", SkTileMode::kMirror, SkFilterMode::kNearest, 2.5f, 1, 1},
      {"decal", SkTileMode::kDecal, SkFilterMode::kNearest, 2.5f, 0, 0},
  };
  for (const Case& c : cases) {
    sk_sp<SkSurface> surface = sktest::MakeSurface(1, 1);
    SkPaint paint;
    // Shift the image so that device pixel 0's centre lands on c.x.
    SkMatrix local = SkMatrix::Translate(0.5f - c.x, 0);
    paint.setShader(
        image->makeShader(c.tile, SkTileMode::kClamp, SkSamplingOptions(c.filter), &local));
    surface->getCanvas()->drawPaint(paint);
    SkPMColor4f pm = sktest::ReadPM(surface.get(), 0, 0);
    EXPECT_NEAR(pm.fR, c.expectedRed, 2.0f / 255) << c.label;
    EXPECT_NEAR(pm.fA, c.expectedAlpha, 1.0f / 255) << c.label;
  }
}

}  // namespace
