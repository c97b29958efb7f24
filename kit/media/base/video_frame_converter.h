// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_FRAME_CONVERTER_H_
#define MEDIA_BASE_VIDEO_FRAME_CONVERTER_H_

// Converts and scales the visible part of a frame into the visible part of
// an I420 frame, with libyuv. Sources: I420, NV12 and the four 32-bit RGB
// layouts (converted with the BT.601 limited-range matrix, which the
// destination's colour space then says). Scaling is bilinear.
//
// Threading: one sequence at a time; keeps a scratch frame between calls.

#include "base/memory/scoped_refptr.h"
#include "media/base/encoder_status.h"
#include "media/base/video_frame.h"

namespace media {

class VideoFrameConverter {
 public:
  VideoFrameConverter();
  VideoFrameConverter(const VideoFrameConverter&) = delete;
  VideoFrameConverter& operator=(const VideoFrameConverter&) = delete;
  ~VideoFrameConverter();

  // Fails with kUnsupportedFrameFormat for a source or destination layout
  // it cannot handle, kInvalidInputFrame for an empty visible area, and
  // kFormatConversionError or kScalingError when libyuv refuses.
  EncoderStatus ConvertAndScale(const VideoFrame& source, VideoFrame& destination);

 private:
  scoped_refptr<VideoFrame> scratch_;
};

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_FRAME_CONVERTER_H_
