// Copyright Orvo Studio authors.
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

#include <vector>

#include "include/core/SkCanvas.h"
#include "tests/SkPixelTestUtils.h"

namespace {

TEST(SkSurfaceTest, SnapshotsDoNotChangeWhenTheSurfaceDrawsAgain) {
  sk_sp<SkSurface> surface = sktest::MakeSurface(4, 4);
  surface->getCanvas()->clear(SK_ColorRED);
  uint32_t id = surface->generationID();
  sk_sp<SkImage> first = surface->makeImageSnapshot();
  EXPECT_EQ(surface->makeImageSnapshot().get(), first.get())
      << "no drawing in between: the same snapshot";
  surface->getCanvas()->clear(SK_ColorBLUE);
  EXPECT_NE(surface->generationID(), id);
  sk_sp<SkImage> second = surface->makeImageSnapshot();
  SkPixmap a, b;
  ASSERT_TRUE(first->peekPixels(&a));
  ASSERT_TRUE(second->peekPixels(&b));
  EXPECT_EQ(a.getColor(1, 1), SK_ColorRED);
  EXPECT_EQ(b.getColor(1, 1), SK_ColorBLUE);
}

TEST(SkSurfaceTest, WrapPixelsDrawsIntoTheCallersMemory) {
  std::vector<uint32_t> pixels(6 * 3, 0);
  bool released = false;
  {
    sk_sp<SkSurface> surface = SkSurfaces::WrapPixels(
        SkImageInfo::MakeN32Premul(5, 3), pixels.data(), 24,
        [](void*, void* ctx) { *static_cast<bool*>(ctx) = true; }, &released);
    ASSERT_TRUE(surface);
    surface->getCanvas()->clear(SK_ColorGREEN);
    sk_sp<SkImage> snapshot = surface->makeImageSnapshot();
    surface->getCanvas()->clear(SK_ColorWHITE);
    SkPixmap pm;
    ASSERT_TRUE(snapshot->peekPixels(&pm));
    EXPECT_EQ(pm.getColor(0, 0), SK_ColorGREEN) << "snapshots of wrapped pixels are copies";
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[5], 0u) << "the padding past the row stays untouched";
  EXPECT_FALSE(SkSurfaces::WrapPixels(SkImageInfo::MakeN32Premul(5, 3), pixels.data(), 8));
}

TEST(SkSurfaceTest, AsyncReadBackCopiesPixelsAtCallTime) {
  sk_sp<SkSurface> surface = sktest::MakeSurface(8, 8);
  surface->getCanvas()->clear(SK_ColorRED);
  struct Result {
    std::unique_ptr<const SkSurface::AsyncReadResult> result;
  } holder;
  surface->asyncRescaleAndReadPixels(
      SkImageInfo::MakeN32Premul(4, 4), SkIRect::MakeWH(8, 8), SkSurface::RescaleGamma::kSrc,
      SkSurface::RescaleMode::kNearest,
      [](void* ctx, std::unique_ptr<const SkSurface::AsyncReadResult> r) {
        static_cast<Result*>(ctx)->result = std::move(r);
      },
      &holder);
  surface->getCanvas()->clear(SK_ColorBLUE);
  ASSERT_TRUE(holder.result);
  ASSERT_EQ(holder.result->count(), 1);
  EXPECT_EQ(static_cast<const uint32_t*>(holder.result->data(0))[5], 0xFFFF0000u);
}

TEST(SkSurfaceTest, YUV420ReadBackUsesTheRequestedMatrix) {
  // Pure red in Rec. 601 limited range: Y 81, U 90, V 240.
  sk_sp<SkSurface> surface = sktest::MakeSurface(4, 4);
  surface->getCanvas()->clear(SK_ColorRED);
  std::unique_ptr<const SkSurface::AsyncReadResult> result;
  surface->asyncRescaleAndReadPixelsYUV420(
      kRec601_Limited_SkYUVColorSpace, SkColorSpace::MakeSRGB(), SkIRect::MakeWH(4, 4), {4, 4},
      SkSurface::RescaleGamma::kSrc, SkSurface::RescaleMode::kNearest,
      [](void* ctx, std::unique_ptr<const SkSurface::AsyncReadResult> r) {
        *static_cast<std::unique_ptr<const SkSurface::AsyncReadResult>*>(ctx) = std::move(r);
      },
      &result);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->count(), 3);
  EXPECT_NEAR(static_cast<const uint8_t*>(result->data(0))[0], 81, 1);
  EXPECT_NEAR(static_cast<const uint8_t*>(result->data(1))[0], 90, 1);
  EXPECT_NEAR(static_cast<const uint8_t*>(result->data(2))[0], 240, 1);
  EXPECT_EQ(result->rowBytes(1), 2u);
}

}  // namespace
