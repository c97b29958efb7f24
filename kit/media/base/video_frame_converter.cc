// Copyright Orvo Studio authors.
#include "media/base/video_frame_converter.h"

#include <libyuv.h>

namespace media {

namespace {

using Codes = EncoderStatus::Codes;

struct I420Planes {
  uint8_t* y;
  int y_stride;
  uint8_t* u;
  int u_stride;
  uint8_t* v;
  int v_stride;
  int width;
  int height;
};

I420Planes VisiblePlanes(VideoFrame& frame) {
  return {frame.GetWritableVisibleData(VideoFrame::kYPlane), frame.stride(VideoFrame::kYPlane),
          frame.GetWritableVisibleData(VideoFrame::kUPlane), frame.stride(VideoFrame::kUPlane),
          frame.GetWritableVisibleData(VideoFrame::kVPlane), frame.stride(VideoFrame::kVPlane),
          frame.visible_rect().width(),                      frame.visible_rect().height()};
}

// Converts `source` at its own visible size into `out`, which has that size.
int ConvertToI420(const VideoFrame& source, const I420Planes& out) {
  const int width = source.visible_rect().width();
  const int height = source.visible_rect().height();
  switch (source.format()) {
    case PIXEL_FORMAT_I420:
      return libyuv::I420Copy(source.visible_data(VideoFrame::kYPlane), source.stride(0),
                              source.visible_data(VideoFrame::kUPlane), source.stride(1),
                              source.visible_data(VideoFrame::kVPlane), source.stride(2), out.y,
                              out.y_stride, out.u, out.u_stride, out.v, out.v_stride, width, height);
    case PIXEL_FORMAT_NV12:
      return libyuv::NV12ToI420(source.visible_data(VideoFrame::kYPlane), source.stride(0),
                                source.visible_data(VideoFrame::kUVPlane), source.stride(1), out.y,
                                out.y_stride, out.u, out.u_stride, out.v, out.v_stride, width,
                                height);
    case PIXEL_FORMAT_ARGB:
    case PIXEL_FORMAT_XRGB:
      return libyuv::ARGBToI420(source.visible_data(VideoFrame::kARGBPlane), source.stride(0),
                                out.y, out.y_stride, out.u, out.u_stride, out.v, out.v_stride,
                                width, height);
    case PIXEL_FORMAT_ABGR:
    case PIXEL_FORMAT_XBGR:
      return libyuv::ABGRToI420(source.visible_data(VideoFrame::kARGBPlane), source.stride(0),
                                out.y, out.y_stride, out.u, out.u_stride, out.v, out.v_stride,
                                width, height);
    default:
      return -1;
  }
}

bool IsRgb(VideoPixelFormat format) {
  return format == PIXEL_FORMAT_ARGB || format == PIXEL_FORMAT_XRGB ||
         format == PIXEL_FORMAT_ABGR || format == PIXEL_FORMAT_XBGR;
}

}  // namespace

VideoFrameConverter::VideoFrameConverter() = default;
VideoFrameConverter::~VideoFrameConverter() = default;

EncoderStatus VideoFrameConverter::ConvertAndScale(const VideoFrame& source,
                                                   VideoFrame& destination) {
  if (destination.format() != PIXEL_FORMAT_I420 || !VideoFrame::IsSupportedFormat(source.format()))
    return EncoderStatus(Codes::kUnsupportedFrameFormat);
  if (source.visible_rect().IsEmpty() || destination.visible_rect().IsEmpty())
    return EncoderStatus(Codes::kInvalidInputFrame);

  const I420Planes out = VisiblePlanes(destination);
  const bool same_size = source.visible_rect().size() == destination.visible_rect().size();
  if (same_size) {
    if (ConvertToI420(source, out) != 0)
      return EncoderStatus(Codes::kFormatConversionError);
  } else {
    const I420Planes* scale_from = nullptr;
    I420Planes scratch_planes;
    if (source.format() == PIXEL_FORMAT_I420) {
      auto& writable = const_cast<VideoFrame&>(source);  // Read only: libyuv takes plain pointers.
      scratch_planes = VisiblePlanes(writable);
    } else {
      const gfx::Size size = source.visible_rect().size();
      if (!scratch_ || scratch_->coded_size() != size || !scratch_->HasOneRef()) {
        scratch_ = VideoFrame::CreateFrame(PIXEL_FORMAT_I420, size, gfx::Rect(size), size,
                                           base::TimeDelta());
        if (!scratch_)
          return EncoderStatus(Codes::kOutOfMemoryError);
      }
      scratch_planes = VisiblePlanes(*scratch_);
      if (ConvertToI420(source, scratch_planes) != 0)
        return EncoderStatus(Codes::kFormatConversionError);
    }
    scale_from = &scratch_planes;
    if (libyuv::I420Scale(scale_from->y, scale_from->y_stride, scale_from->u, scale_from->u_stride,
                          scale_from->v, scale_from->v_stride, scale_from->width,
                          scale_from->height, out.y, out.y_stride, out.u, out.u_stride, out.v,
                          out.v_stride, out.width, out.height, libyuv::kFilterBilinear) != 0) {
      return EncoderStatus(Codes::kScalingError);
    }
  }
  destination.set_color_space(IsRgb(source.format()) ? gfx::ColorSpace::CreateREC601()
                                                     : source.ColorSpace());
  destination.metadata() = source.metadata();
  return EncoderStatus();
}

}  // namespace media
