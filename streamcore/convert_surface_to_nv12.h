// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CONVERT_SURFACE_TO_NV12_H_
#define STREAMCORE_CONVERT_SURFACE_TO_NV12_H_

// Turns a rendered Skia surface into an NV12 video frame over a shared pixel
// buffer (BT.709, limited range, chroma sited at the centre). On a GPU
// surface the conversion is recorded on the GPU context and runs with its
// next submission: the frame's pixels are valid once that work completed.
// On a raster surface it runs at once.
//
// Threading: the thread that owns the surface's context (the render thread).

#include <cstdint>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "include/core/SkISize.h"
#include "include/core/SkRefCnt.h"
#include "ui/gfx/color_space.h"

class GrDirectContext;
class SkPixmap;
class SkSurface;

namespace gfx {
class SharedPixelBuffer;
}
namespace media {
class VideoFrame;
}

namespace streamcore {

class FrameTracker;

inline constexpr gfx::ColorSpace kDefaultVideoColorSpace = gfx::ColorSpace::CreateREC709();

// Converts 8-bit premultiplied RGBA or BGRA pixels of `src` into
// NV12 planes of `width` x `height` (both even) with the BT.709 matrix and
// limited range; pixels beyond `src` repeat its last column and row.
void ConvertRgbaToNV12BT709(const SkPixmap& src,
                            uint8_t* y_plane,
                            int y_stride,
                            uint8_t* uv_plane,
                            int uv_stride,
                            int width,
                            int height);

// A frame of visible size `size` wrapping `pixel_buffer` (whose size is
// `size` rounded up to even); `direct_context` is the surface's (null for a
// raster surface). The tracker, when given, records the blit stage.
scoped_refptr<media::VideoFrame> ConvertSurfaceToNV12VideoFrame(
    GrDirectContext* direct_context,
    sk_sp<SkSurface> surface,
    scoped_refptr<gfx::SharedPixelBuffer> pixel_buffer,
    SkISize size,
    base::TimeDelta timestamp,
    FrameTracker* tracker);

}  // namespace streamcore

#endif  // STREAMCORE_CONVERT_SURFACE_TO_NV12_H_
