// Copyright Orvo Studio authors.
#include "media/base/video_frame.h"

#include <cstdlib>
#include <cstring>

#include "base/check.h"
#include "base/check_op.h"

namespace media {

namespace {

constexpr int kAlignment = 32;

int AlignUp(int value, int alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

std::string VideoPixelFormatToString(VideoPixelFormat format) {
  switch (format) {
    case PIXEL_FORMAT_UNKNOWN:
      return "PIXEL_FORMAT_UNKNOWN";
    case PIXEL_FORMAT_I420:
      return "PIXEL_FORMAT_I420";
    case PIXEL_FORMAT_YV12:
      return "PIXEL_FORMAT_YV12";
    case PIXEL_FORMAT_I422:
      return "PIXEL_FORMAT_I422";
    case PIXEL_FORMAT_I420A:
      return "PIXEL_FORMAT_I420A";
    case PIXEL_FORMAT_I444:
      return "PIXEL_FORMAT_I444";
    case PIXEL_FORMAT_NV12:
      return "PIXEL_FORMAT_NV12";
    case PIXEL_FORMAT_NV21:
      return "PIXEL_FORMAT_NV21";
    case PIXEL_FORMAT_UYVY:
      return "PIXEL_FORMAT_UYVY";
    case PIXEL_FORMAT_YUY2:
      return "PIXEL_FORMAT_YUY2";
    case PIXEL_FORMAT_ARGB:
      return "PIXEL_FORMAT_ARGB";
    case PIXEL_FORMAT_XRGB:
      return "PIXEL_FORMAT_XRGB";
    case PIXEL_FORMAT_RGB24:
      return "PIXEL_FORMAT_RGB24";
    case PIXEL_FORMAT_MJPEG:
      return "PIXEL_FORMAT_MJPEG";
    case PIXEL_FORMAT_Y16:
      return "PIXEL_FORMAT_Y16";
    case PIXEL_FORMAT_ABGR:
      return "PIXEL_FORMAT_ABGR";
    case PIXEL_FORMAT_XBGR:
      return "PIXEL_FORMAT_XBGR";
  }
  return "PIXEL_FORMAT_UNKNOWN";
}

// static
bool VideoFrame::IsSupportedFormat(VideoPixelFormat format) {
  return NumPlanes(format) != 0;
}

// static
size_t VideoFrame::NumPlanes(VideoPixelFormat format) {
  switch (format) {
    case PIXEL_FORMAT_I420:
      return 3;
    case PIXEL_FORMAT_NV12:
      return 2;
    case PIXEL_FORMAT_ARGB:
    case PIXEL_FORMAT_XRGB:
    case PIXEL_FORMAT_ABGR:
    case PIXEL_FORMAT_XBGR:
      return 1;
    default:
      return 0;
  }
}

// static
scoped_refptr<VideoFrame> VideoFrame::CreateFrame(VideoPixelFormat format,
                                                  const gfx::Size& coded_size,
                                                  const gfx::Rect& visible_rect,
                                                  const gfx::Size& natural_size,
                                                  base::TimeDelta timestamp) {
  if (!IsSupportedFormat(format) || coded_size.IsEmpty() || visible_rect.x() < 0 ||
      visible_rect.y() < 0 || !gfx::Rect(coded_size).Contains(visible_rect)) {
    return nullptr;
  }
  // 16384 pixels a side keeps every plane size far inside 32-bit strides.
  if (coded_size.width() > 16384 || coded_size.height() > 16384)
    return nullptr;
  return base::WrapRefCounted(
      new VideoFrame(format, coded_size, visible_rect, natural_size, timestamp));
}

// static
scoped_refptr<VideoFrame> VideoFrame::WrapExternalPlanes(VideoPixelFormat format,
                                                         const gfx::Size& coded_size,
                                                         const gfx::Rect& visible_rect,
                                                         const gfx::Size& natural_size,
                                                         const int* strides,
                                                         uint8_t* const* planes,
                                                         base::OnceClosure keep_alive,
                                                         base::TimeDelta timestamp) {
  if (!IsSupportedFormat(format) || coded_size.IsEmpty() || visible_rect.x() < 0 ||
      visible_rect.y() < 0 || !gfx::Rect(coded_size).Contains(visible_rect) ||
      coded_size.width() > 16384 || coded_size.height() > 16384) {
    return nullptr;
  }
  auto frame = base::WrapRefCounted(new VideoFrame(format, coded_size, visible_rect, natural_size,
                                                   timestamp, /*allocate=*/false));
  for (size_t plane = 0; plane < NumPlanes(format); ++plane) {
    CHECK(planes[plane]);
    CHECK_GE(strides[plane], (coded_size.width() + frame->SampleWidth(plane) - 1) /
                                 frame->SampleWidth(plane) * frame->BytesPerElement(plane));
    frame->strides_[plane] = strides[plane];
    frame->external_planes_[plane] = planes[plane];
  }
  frame->keep_alive_ = std::move(keep_alive);
  return frame;
}

VideoFrame::VideoFrame(VideoPixelFormat format,
                       const gfx::Size& coded_size,
                       const gfx::Rect& visible_rect,
                       const gfx::Size& natural_size,
                       base::TimeDelta timestamp,
                       bool allocate)
    : format_(format),
      coded_size_(coded_size),
      visible_rect_(visible_rect),
      natural_size_(natural_size),
      timestamp_(timestamp) {
  if (!allocate)
    return;
  size_t total = 0;
  for (size_t plane = 0; plane < NumPlanes(format_); ++plane) {
    const int columns = (coded_size_.width() + SampleWidth(plane) - 1) / SampleWidth(plane);
    strides_[plane] = AlignUp(columns * BytesPerElement(plane), kAlignment);
    offsets_[plane] = total;
    total += static_cast<size_t>(strides_[plane]) * rows(plane);
  }
  // Codecs read up to a row past the end with their wide loads.
  total += static_cast<size_t>(strides_[0]) + kAlignment;
  void* memory = std::aligned_alloc(kAlignment, (total + kAlignment - 1) / kAlignment * kAlignment);
  CHECK(memory) << "Out of memory for a " << coded_size_.ToString() << " frame";
  std::memset(memory, 0, total);
  storage_.reset(static_cast<uint8_t*>(memory));
}

VideoFrame::~VideoFrame() {
  if (keep_alive_)
    std::move(keep_alive_).Run();
}

void VideoFrame::AlignedFree::operator()(uint8_t* data) const {
  std::free(data);
}

int VideoFrame::SampleWidth(size_t plane) const {
  return plane == 0 ? 1 : 2;
}

int VideoFrame::SampleHeight(size_t plane) const {
  return plane == 0 ? 1 : 2;
}

int VideoFrame::BytesPerElement(size_t plane) const {
  if (NumPlanes(format_) == 1)
    return 4;
  if (format_ == PIXEL_FORMAT_NV12 && plane == kUVPlane)
    return 2;
  return 1;
}

int VideoFrame::stride(size_t plane) const {
  CHECK_LT(plane, NumPlanes(format_));
  return strides_[plane];
}

int VideoFrame::rows(size_t plane) const {
  CHECK_LT(plane, NumPlanes(format_));
  return (coded_size_.height() + SampleHeight(plane) - 1) / SampleHeight(plane);
}

const uint8_t* VideoFrame::data(size_t plane) const {
  CHECK_LT(plane, NumPlanes(format_));
  if (!storage_)
    return external_planes_[plane];
  return storage_.get() + offsets_[plane];
}

uint8_t* VideoFrame::writable_data(size_t plane) {
  CHECK_LT(plane, NumPlanes(format_));
  if (!storage_)
    return external_planes_[plane];
  return storage_.get() + offsets_[plane];
}

const uint8_t* VideoFrame::visible_data(size_t plane) const {
  const int x = visible_rect_.x() / SampleWidth(plane);
  const int y = visible_rect_.y() / SampleHeight(plane);
  return data(plane) + static_cast<size_t>(y) * stride(plane) + x * BytesPerElement(plane);
}

uint8_t* VideoFrame::GetWritableVisibleData(size_t plane) {
  return const_cast<uint8_t*>(visible_data(plane));
}

}  // namespace media
