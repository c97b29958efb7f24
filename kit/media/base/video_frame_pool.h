// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_FRAME_POOL_H_
#define MEDIA_BASE_VIDEO_FRAME_POOL_H_

// Reuses video frames of one format and size: a frame the pool handed out
// comes back to it when its last other holder lets go, so a steady stream
// of conversions allocates nothing after the first frames.
//
// Guarantees: a frame is handed out again only when nobody but the pool
// holds it. A request for another format or size empties the pool first.
// At most kMaxFrames frames are kept.
// Threading: one sequence (checked); the frames themselves may be released
// on any thread.

#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "media/base/video_frame.h"

namespace media {

class VideoFramePool {
 public:
  static constexpr size_t kMaxFrames = 16;

  VideoFramePool();
  VideoFramePool(const VideoFramePool&) = delete;
  VideoFramePool& operator=(const VideoFramePool&) = delete;
  ~VideoFramePool();

  // A frame with the given geometry, reused when one is free (its pixels
  // then hold the old picture, its colour space and metadata are reset), or
  // null when none can be made (see VideoFrame::CreateFrame).
  scoped_refptr<VideoFrame> CreateFrame(VideoPixelFormat format, const gfx::Size& coded_size,
                                        const gfx::Rect& visible_rect,
                                        const gfx::Size& natural_size, base::TimeDelta timestamp);

  // Frames kept, in use or free.
  size_t GetPoolSizeForTesting() const { return frames_.size(); }

 private:
  std::vector<scoped_refptr<VideoFrame>> frames_;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_FRAME_POOL_H_
