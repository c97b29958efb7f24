// Copyright Orvo Studio authors.
#include "streamcore/convert_surface_to_nv12.h"

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "media/base/video_frame.h"
#include "streamcore/capture/video/pixel_buffer_pool.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {
namespace {

struct ColourCase {
  SkColor colour;
  int y, u, v;
};

class ConvertSurfaceToNV12Test : public testing::TestWithParam<ColourCase> {};

TEST_P(ConvertSurfaceToNV12Test, GivesBT709LimitedRangeValues) {
  const ColourCase c = GetParam();
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::Make(
      8, 6, kRGBA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
  surface->getCanvas()->clear(c.colour);
  auto pool = PixelBufferPool::Create(kPixelFormatNV12VideoRange, 8, 6, 10);
  scoped_refptr<media::VideoFrame> frame = ConvertSurfaceToNV12VideoFrame(
      nullptr, surface, pool->CreateBuffer(), SkISize::Make(8, 6), base::Milliseconds(40), nullptr);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->format(), media::PIXEL_FORMAT_NV12);
  EXPECT_EQ(frame->timestamp(), base::Milliseconds(40));
  EXPECT_EQ(frame->ColorSpace(), gfx::ColorSpace::CreateREC709());
  EXPECT_EQ(frame->data(0)[0], c.y);
  EXPECT_EQ(frame->data(0)[5 * frame->stride(0) + 7], c.y);
  EXPECT_EQ(frame->data(1)[0], c.u);
  EXPECT_EQ(frame->data(1)[1], c.v);
  EXPECT_EQ(frame->data(1)[2 * frame->stride(1) + 6], c.u);
}

INSTANTIATE_TEST_SUITE_P(Colours,
                         ConvertSurfaceToNV12Test,
                         testing::Values(ColourCase{SK_ColorRED, 63, 102, 240},
                                         ColourCase{SK_ColorWHITE, 235, 128, 128},
                                         ColourCase{SK_ColorBLACK, 16, 128, 128},
                                         ColourCase{SK_ColorBLUE, 32, 240, 118}));

TEST(ConvertSurfaceToNV12, OddVisibleSizeIsCodedOnePixelLargerAndRepeatsTheEdge) {
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::Make(
      7, 5, kRGBA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
  surface->getCanvas()->clear(SK_ColorWHITE);
  auto pool = PixelBufferPool::Create(kPixelFormatNV12VideoRange, 8, 6, 10);
  scoped_refptr<media::VideoFrame> frame = ConvertSurfaceToNV12VideoFrame(
      nullptr, surface, pool->CreateBuffer(), SkISize::Make(7, 5), base::TimeDelta(), nullptr);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->coded_size(), gfx::Size(8, 6));
  EXPECT_EQ(frame->visible_rect(), gfx::Rect(0, 0, 7, 5));
  EXPECT_EQ(frame->data(0)[5 * frame->stride(0) + 7], 235);
}

}  // namespace
}  // namespace streamcore
