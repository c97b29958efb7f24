// Copyright Orvo Studio authors.
#include "Render/CpuPresentFrameBuffer.h"

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"

namespace Orvo {
namespace {

TEST(CpuPresentFrameBufferTest, ReusesThePublishedSurfaceAndShowsItsPixels)
{
    CpuPresentFrameBuffer buffer(SkISize::Make(8, 4));
    sk_sp<SkSurface> surface = buffer.AcquireRenderSurface();
    ASSERT_TRUE(surface);
    surface->getCanvas()->clear(SK_ColorRED);
    SkSurface* raw = surface.get();
    buffer.PublishRenderedSurface(std::move(surface));
    EXPECT_EQ(buffer.GetCurrentDisplayImage().pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(buffer.AcquireRenderSurface().get(), raw);
}

TEST(CpuPresentFrameBufferTest, ResizeDropsImageAndSpareSurface)
{
    CpuPresentFrameBuffer buffer(SkISize::Make(8, 4));
    sk_sp<SkSurface> surface = buffer.AcquireRenderSurface();
    buffer.PublishRenderedSurface(surface);
    buffer.Resize(SkISize::Make(6, 4));
    EXPECT_TRUE(buffer.GetCurrentDisplayImage().isNull());
    sk_sp<SkSurface> next = buffer.AcquireRenderSurface();
    EXPECT_NE(next.get(), surface.get());
    EXPECT_EQ(next->width(), 6);
}

TEST(CpuPresentFrameBufferTest, ASurfaceOfAnotherSizeIsShownButNotKept)
{
    CpuPresentFrameBuffer buffer(SkISize::Make(8, 4));
    sk_sp<SkSurface> other = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(3, 3));
    buffer.PublishRenderedSurface(other);
    EXPECT_EQ(buffer.GetCurrentDisplayImage().size(), QSize(3, 3));
    EXPECT_NE(buffer.AcquireRenderSurface().get(), other.get());
}

TEST(CpuPresentFrameBufferTest, EmptySizeGivesNoSurface)
{
    CpuPresentFrameBuffer buffer(SkISize::Make(0, 5));
    EXPECT_FALSE(buffer.AcquireRenderSurface());
}

} // namespace
} // namespace Orvo
