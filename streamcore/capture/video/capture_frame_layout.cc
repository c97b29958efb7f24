// Copyright Orvo Studio authors.
#include "streamcore/capture/video/capture_frame_layout.h"

namespace streamcore {

namespace {

size_t HalfUp(int side) {
  return (static_cast<size_t>(side) + 1) / 2;
}

}  // namespace

size_t I420LumaPlaneSize(const gfx::Size& size) {
  return static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
}

size_t I420ChromaPlaneSize(const gfx::Size& size) {
  return HalfUp(size.width()) * HalfUp(size.height());
}

size_t VideoCaptureFrameAllocationSize(media::VideoPixelFormat format, const gfx::Size& size) {
  const size_t pixels = I420LumaPlaneSize(size);
  switch (format) {
    case media::PIXEL_FORMAT_I420:
    case media::PIXEL_FORMAT_YV12:
    case media::PIXEL_FORMAT_NV12:
    case media::PIXEL_FORMAT_NV21:
      return pixels + 2 * I420ChromaPlaneSize(size);
    case media::PIXEL_FORMAT_UYVY:
    case media::PIXEL_FORMAT_YUY2:
      return 4 * HalfUp(size.width()) * static_cast<size_t>(size.height());
    case media::PIXEL_FORMAT_Y16:
      return 2 * pixels;
    case media::PIXEL_FORMAT_RGB24:
      return 3 * pixels;
    case media::PIXEL_FORMAT_ARGB:
    case media::PIXEL_FORMAT_XRGB:
    case media::PIXEL_FORMAT_ABGR:
    case media::PIXEL_FORMAT_XBGR:
      return 4 * pixels;
    default:
      return 0;
  }
}

}  // namespace streamcore
