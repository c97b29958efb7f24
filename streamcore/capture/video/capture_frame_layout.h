// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURE_FRAME_LAYOUT_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURE_FRAME_LAYOUT_H_

// Byte sizes of tightly packed frames in the pixel formats capture devices
// deliver. Pure functions, any thread.

#include <cstddef>

#include "media/base/video_types.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// The bytes a tightly packed frame of `size` in `format` occupies (odd sides
// rounded up for subsampled planes); 0 for a format without fixed planes
// (MJPEG) or an unknown one.
size_t VideoCaptureFrameAllocationSize(media::VideoPixelFormat format, const gfx::Size& size);

// The sizes of the Y and of each chroma plane of a packed I420 frame.
size_t I420LumaPlaneSize(const gfx::Size& size);
size_t I420ChromaPlaneSize(const gfx::Size& size);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURE_FRAME_LAYOUT_H_
