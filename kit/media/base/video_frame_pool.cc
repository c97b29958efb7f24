// Copyright Orvo Studio authors.
#include "media/base/video_frame_pool.h"

#include <algorithm>

namespace media {

VideoFramePool::VideoFramePool() = default;
VideoFramePool::~VideoFramePool() = default;

scoped_refptr<VideoFrame> VideoFramePool::CreateFrame(VideoPixelFormat format,
                                                      const gfx::Size& coded_size,
                                                      const gfx::Rect& visible_rect,
                                                      const gfx::Size& natural_size,
                                                      base::TimeDelta timestamp) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!frames_.empty()) {
    const VideoFrame& any = *frames_.front();
    if (any.format() != format || any.coded_size() != coded_size ||
        any.visible_rect() != visible_rect || any.natural_size() != natural_size) {
      frames_.clear();
    }
  }
  for (const scoped_refptr<VideoFrame>& frame : frames_) {
    // Only the pool holds it, so nobody else can take a reference meanwhile.
    if (frame->HasOneRef()) {
      frame->set_timestamp(timestamp);
      frame->set_color_space(gfx::ColorSpace());
      frame->metadata() = VideoFrameMetadata();
      return frame;
    }
  }
  scoped_refptr<VideoFrame> frame =
      VideoFrame::CreateFrame(format, coded_size, visible_rect, natural_size, timestamp);
  if (frame && frames_.size() < kMaxFrames)
    frames_.push_back(frame);
  return frame;
}

}  // namespace media
