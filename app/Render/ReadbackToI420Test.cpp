// Copyright Orvo Studio authors.
#include "Render/ReadbackToI420.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "media/base/video_frame.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {
namespace {

struct Delivery
{
    scoped_refptr<streamcore::TrackedVideoFrame> frame;
    streamcore::FrameSourceID source;
    streamcore::CapturableFrameSink::MemoryPreference preference {};
    int calls = 0;
};

ReadbackCallback Record(Delivery* delivery)
{
    return base::BindOnce(
        [](Delivery* out, scoped_refptr<streamcore::TrackedVideoFrame> frame,
            streamcore::FrameSourceID source,
            streamcore::CapturableFrameSink::MemoryPreference preference) {
            out->frame = std::move(frame);
            out->source = source;
            out->preference = preference;
            ++out->calls;
        },
        delivery);
}

sk_sp<SkSurface> RedRaster(int width, int height)
{
    sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::Make(
        width, height, kRGBA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
    surface->getCanvas()->clear(SK_ColorRED);
    return surface;
}

TEST(ReadbackToI420Test, RasterSurfaceGivesRec601FrameOfRedAtTheRequestedSize)
{
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    Delivery delivery;
    ReadbackAndConvertToI420_REC601Only(RedRaster(640, 360), SkISize::Make(640, 360),
        base::MakeRefCounted<streamcore::FrameTracker>(), source, base::Milliseconds(33),
        Record(&delivery));
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.source, source);
    EXPECT_EQ(delivery.preference, streamcore::CapturableFrameSink::MemoryPreference::kCPU);
    scoped_refptr<media::VideoFrame> frame = delivery.frame->as_videoframe();
    EXPECT_EQ(frame->format(), media::PIXEL_FORMAT_I420);
    EXPECT_EQ(frame->visible_rect(), gfx::Rect(0, 0, 640, 360));
    EXPECT_EQ(frame->ColorSpace(), gfx::ColorSpace::CreateREC601());
    EXPECT_EQ(delivery.frame->timestamp(), base::Milliseconds(33));
    // Rec. 601 limited range red: Y 81, Cb 90, Cr 240 (libyuv rounds).
    EXPECT_LE(std::abs(frame->data(0)[100] - 81), 1);
    EXPECT_LE(std::abs(frame->data(1)[10] - 90), 1);
    EXPECT_LE(std::abs(frame->data(2)[10] - 240), 1);
}

TEST(ReadbackToI420Test, OddSizeIsCodedEvenWithTheRequestedVisibleSize)
{
    Delivery delivery;
    ReadbackAndConvertToI420_REC601Only(RedRaster(64, 36), SkISize::Make(33, 17),
        base::MakeRefCounted<streamcore::FrameTracker>(), streamcore::FrameSourceID::Create(),
        base::TimeDelta(), Record(&delivery));
    ASSERT_EQ(delivery.calls, 1);
    scoped_refptr<media::VideoFrame> frame = delivery.frame->as_videoframe();
    EXPECT_EQ(frame->coded_size(), gfx::Size(34, 18));
    EXPECT_EQ(delivery.frame->visible_size(), gfx::Size(33, 17));
}

TEST(ReadbackToI420Test, GpuSurfaceScalesToBT709AndKeepsTheTimestamp)
{
    std::shared_ptr<SkiaGpuContext> context = SkiaGpuContext::Create();
    sk_sp<SkSurface> surface
        = SkSurfaces::RenderTarget(context->ganesh_context(), skgpu::Budgeted::kNo,
            SkImageInfo::Make(
                1920, 1080, kRGBA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
    surface->getCanvas()->clear(SK_ColorWHITE);
    Delivery delivery;
    ReadbackToI420VideoFrame_BT709(surface, SkISize::Make(1280, 720),
        base::MakeRefCounted<streamcore::FrameTracker>(), streamcore::FrameSourceID::Create(),
        base::Milliseconds(500), Record(&delivery));
    // Drawing after the call never reaches the frame.
    surface->getCanvas()->clear(SK_ColorBLACK);
    context->ganesh_context()->syncCpu();
    ASSERT_EQ(delivery.calls, 1);
    scoped_refptr<media::VideoFrame> frame = delivery.frame->as_videoframe();
    EXPECT_EQ(frame->visible_rect(), gfx::Rect(0, 0, 1280, 720));
    EXPECT_EQ(frame->ColorSpace(), gfx::ColorSpace::CreateREC709());
    EXPECT_EQ(delivery.frame->timestamp(), base::Milliseconds(500));
    EXPECT_EQ(frame->data(0)[640], 235);
    EXPECT_EQ(frame->data(1)[10], 128);
}

} // namespace
} // namespace Orvo
