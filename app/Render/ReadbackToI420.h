// Copyright Orvo Studio authors.
#pragma once

// Turns a rendered surface into an I420 frame of the size a frame-sink
// client asked for, asynchronously: the GPU variant converts with the
// BT.709 matrix on the GPU, the software variant scales the RGBA pixels
// and converts them with libyuv's BT.601 matrix. The surface's pixels are
// taken when the function is called; drawing after it never shows up in
// the frame.
//
// Guarantees: the callback runs once, on the calling thread, with the
// frame; a failed read-back logs one error and runs no callback. An odd
// output size gives a frame coded one pixel larger (I420 needs even planes)
// whose visible and natural size are the output size.
// Threading: the render thread.

#include <cstdint>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSize.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/frame_tracker.h"

class SkSurface;

namespace media {
class VideoFrame;
}

namespace Orvo {

using ReadbackCallback = base::OnceCallback<void(scoped_refptr<streamcore::TrackedVideoFrame>,
    streamcore::FrameSourceID, streamcore::CapturableFrameSink::MemoryPreference)>;

void ReadbackToI420VideoFrame_BT709(sk_sp<SkSurface> surface, SkISize outputSize,
    scoped_refptr<streamcore::FrameTracker> tracker, streamcore::FrameSourceID frameSourceId,
    base::TimeDelta timestamp, ReadbackCallback callback);

void ReadbackAndConvertToI420_REC601Only(sk_sp<SkSurface> surface, SkISize outputSize,
    scoped_refptr<streamcore::FrameTracker> tracker, streamcore::FrameSourceID frameSourceId,
    base::TimeDelta timestamp, ReadbackCallback callback);

namespace internal {
// Skia's RGBA bytes (R, G, B, A in memory) are libyuv's "ABGR"; 0 on success.
int ConvertSkiaRgbaToI420(const uint8_t* src, int srcStride, uint8_t* y, int yStride, uint8_t* u,
    int uStride, uint8_t* v, int vStride, int width, int height);
} // namespace internal

} // namespace Orvo
