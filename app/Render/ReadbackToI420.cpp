// Copyright Orvo Studio authors.
#include "Render/ReadbackToI420.h"

#include <libyuv.h>

#include <algorithm>
#include <memory>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkSurface.h"
#include "include/core/SkYUVColorSpace.h"
#include "media/base/video_frame.h"

namespace Orvo {
namespace {

using MemoryPreference = streamcore::CapturableFrameSink::MemoryPreference;

// What a read-back in flight needs when its result arrives.
struct ReadbackRequest
{
    SkISize codedSize;
    SkISize outputSize;
    scoped_refptr<streamcore::FrameTracker> tracker;
    streamcore::FrameSourceID frameSourceId;
    base::TimeDelta timestamp;
    ReadbackCallback callback;
    // The layout of the software variant's pixels (RGBA or BGRA).
    SkColorType colorType = kRGBA_8888_SkColorType;
};

// I420 needs even planes: a client that asks for an odd size gets a frame
// coded one pixel larger, whose visible size is the one it asked for.
SkISize CodedSizeFor(SkISize size)
{
    const SkISize coded = SkISize::Make(std::max(size.width(), 0) + (size.width() & 1),
        std::max(size.height(), 0) + (size.height() & 1));
    CHECK_EQ(coded.width() % 2, 0) << "I420 requires an even width, was: " << coded.width();
    CHECK_EQ(coded.height() % 2, 0) << "I420 requires an even height, was: " << coded.height();
    return coded;
}

void Deliver(std::unique_ptr<ReadbackRequest> request, scoped_refptr<media::VideoFrame> frame)
{
    scoped_refptr<streamcore::TrackedVideoFrame> tracked
        = streamcore::TrackedVideoFrame::FromVideoFrame(
            std::move(frame), request->tracker, request->timestamp);
    std::move(request->callback)
        .Run(std::move(tracked), request->frameSourceId, MemoryPreference::kCPU);
}

void OnYuvReadback(void* context, std::unique_ptr<const SkSurface::AsyncReadResult> result)
{
    std::unique_ptr<ReadbackRequest> request(static_cast<ReadbackRequest*>(context));
    if (!result || result->count() != 3) {
        LOG(ERROR) << "Readback to I420 failed.";
        return;
    }
    request->tracker->frame_readback();
    const gfx::Size size(request->codedSize.width(), request->codedSize.height());
    const gfx::Size visible(request->outputSize.width(), request->outputSize.height());
    const int strides[3] = { static_cast<int>(result->rowBytes(0)),
        static_cast<int>(result->rowBytes(1)), static_cast<int>(result->rowBytes(2)) };
    uint8_t* const planes[3] = { static_cast<uint8_t*>(const_cast<void*>(result->data(0))),
        static_cast<uint8_t*>(const_cast<void*>(result->data(1))),
        static_cast<uint8_t*>(const_cast<void*>(result->data(2))) };
    // The frame keeps the result alive and releases it when it goes.
    scoped_refptr<media::VideoFrame> frame = media::VideoFrame::WrapExternalPlanes(
        media::PIXEL_FORMAT_I420, size, gfx::Rect(visible), visible, strides, planes,
        base::BindOnce([](std::unique_ptr<const SkSurface::AsyncReadResult>) {}, std::move(result)),
        request->timestamp);
    if (!frame) {
        LOG(ERROR) << "Readback to I420 failed.";
        return;
    }
    frame->set_color_space(gfx::ColorSpace::CreateREC709());
    Deliver(std::move(request), std::move(frame));
}

void OnRgbaReadback(void* context, std::unique_ptr<const SkSurface::AsyncReadResult> result)
{
    std::unique_ptr<ReadbackRequest> request(static_cast<ReadbackRequest*>(context));
    if (!result || result->count() < 1) {
        LOG(ERROR) << "Readback failed.";
        return;
    }
    request->tracker->frame_readback();
    const gfx::Size size(request->codedSize.width(), request->codedSize.height());
    const gfx::Size visible(request->outputSize.width(), request->outputSize.height());
    scoped_refptr<media::VideoFrame> frame = media::VideoFrame::CreateFrame(
        media::PIXEL_FORMAT_I420, size, gfx::Rect(visible), visible, request->timestamp);
    if (!frame) {
        LOG(ERROR) << "Readback failed.";
        return;
    }
    frame->set_color_space(gfx::ColorSpace::CreateREC601());
    const auto convert = request->colorType == kBGRA_8888_SkColorType
        ? &libyuv::ARGBToI420
        : &internal::ConvertSkiaRgbaToI420;
    const int converted = convert(static_cast<const uint8_t*>(result->data(0)),
        static_cast<int>(result->rowBytes(0)), frame->writable_data(0), frame->stride(0),
        frame->writable_data(1), frame->stride(1), frame->writable_data(2), frame->stride(2),
        size.width(), size.height());
    CHECK_EQ(converted, 0);
    Deliver(std::move(request), std::move(frame));
}

} // namespace

void ReadbackToI420VideoFrame_BT709(sk_sp<SkSurface> surface, SkISize outputSize,
    scoped_refptr<streamcore::FrameTracker> tracker, streamcore::FrameSourceID frameSourceId,
    base::TimeDelta timestamp, ReadbackCallback callback)
{
    const SkISize coded = CodedSizeFor(outputSize);
    auto* request = new ReadbackRequest { coded, outputSize, std::move(tracker), frameSourceId,
        timestamp, std::move(callback) };
    surface->asyncRescaleAndReadPixelsYUV420(kRec709_Limited_SkYUVColorSpace,
        SkColorSpace::MakeSRGB(), SkIRect::MakeWH(surface->width(), surface->height()), coded,
        SkSurface::RescaleGamma::kSrc, SkSurface::RescaleMode::kNearest, &OnYuvReadback, request);
}

void ReadbackAndConvertToI420_REC601Only(sk_sp<SkSurface> surface, SkISize outputSize,
    scoped_refptr<streamcore::FrameTracker> tracker, streamcore::FrameSourceID frameSourceId,
    base::TimeDelta timestamp, ReadbackCallback callback)
{
    const SkISize coded = CodedSizeFor(outputSize);
    auto* request = new ReadbackRequest { coded, outputSize, std::move(tracker), frameSourceId,
        timestamp, std::move(callback) };
    const SkImageInfo info = surface->imageInfo().makeWH(coded.width(), coded.height());
    request->colorType = info.colorType();
    surface->asyncRescaleAndReadPixels(info, SkIRect::MakeWH(surface->width(), surface->height()),
        SkSurface::RescaleGamma::kSrc, SkSurface::RescaleMode::kNearest, &OnRgbaReadback, request);
}

namespace internal {

int ConvertSkiaRgbaToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
    int uStride, uint8_t* v, int vStride, int width, int height)
{
    return libyuv::ABGRToI420(src, srcStride, y, yStride, u, uStride, v, vStride, width, height);
}

} // namespace internal

} // namespace Orvo
