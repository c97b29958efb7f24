// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FRAME_TRACKER_H_
#define STREAMCORE_FRAME_TRACKER_H_

// FrameTracker follows one rendered program frame from the renderer to the
// last muxer: every pipeline stage emits a small trace event bound to the
// tracker's flow id ("OSRFrameId" scope), so a trace viewer draws the frame's
// path across threads, and the tracker carries the time the frame was
// rendered (the muxer's pre-encode time). A frame that fans out to several
// consumers gives each branch a fork: a new flow id, the same rendered time.
//
// TrackedVideoFrame is what the capturable frame sink hands to its clients:
// a media::VideoFrame with its tracker and its presentation timestamp.
// Forking one shares the pixels.
//
// Threading: both are immutable after construction except
// FrameTracker::frame_rendered(), which the renderer calls on its thread
// before it hands the frame on; afterwards any thread may read them and run
// the const stage operations. Counts are atomic; the last owner destroys.

#include <cstdint>
#include <optional>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "media/base/video_frame.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

class FrameTracker : public base::RefCountedThreadSafe<FrameTracker> {
 public:
  FrameTracker();
  FrameTracker(const FrameTracker&) = delete;
  FrameTracker& operator=(const FrameTracker&) = delete;

  // A new tracker with a new flow id and this one's rendered time.
  scoped_refptr<FrameTracker> fork() const;

  // Records now as the rendered time (a second call replaces the first).
  void frame_rendered();
  // The rendered time; it must have been set.
  base::TimeTicks frame_rendered_timestamp() const;
  bool has_frame_rendered_timestamp() const { return rendered_timestamp_.has_value(); }

  uint64_t trace_id() const { return trace_id_; }
  uint32_t surface() const { return surface_; }

  // Stage marks, in pipeline order.
  void frame_readback() const;
  void frame_blit_queued() const;
  void passed_to_video_encoder_synchronizer() const;
  void dequeued_from_video_encoder_synchronizer() const;
  void passed_to_video_encoder_frame_sink() const;
  void enqueued_as_pending_frame() const;
  void passed_to_encoder() const;
  void frame_encoding() const;
  void frame_encoded() const;
  void returned_from_encoder() const;
  void empty_frame_skipped() const;
  void passed_to_av_stream_router() const;
  void passed_to_muxer_wrapper() const;
  void passed_to_output_muxer() const;
  void frame_skipped_no_muxer() const;
  void frame_skipped_waiting_for_keyframe() const;
  void enqueued_for_muxing() const;
  void dequeued_for_muxing() const;
  void frame_muxed() const;
  void frame_skipped() const;

 private:
  friend class base::RefCountedThreadSafe<FrameTracker>;
  ~FrameTracker();

  void Stage(const char* name) const;

  const uint32_t surface_ = 0;
  const uint64_t trace_id_;
  std::optional<base::TimeTicks> rendered_timestamp_;
};

class TrackedVideoFrame : public base::RefCountedThreadSafe<TrackedVideoFrame> {
 public:
  static scoped_refptr<TrackedVideoFrame> FromVideoFrame(scoped_refptr<media::VideoFrame> frame,
                                                         scoped_refptr<FrameTracker> tracker,
                                                         base::TimeDelta timestamp);

  // A frame sharing this one's pixels, with `tracker` (else a fork of this
  // frame's tracker, which must exist) and `timestamp` (else this one's).
  scoped_refptr<TrackedVideoFrame> forkWithNewFrameTracker(
      scoped_refptr<FrameTracker> tracker = nullptr,
      std::optional<base::TimeDelta> timestamp = std::nullopt) const;

  base::TimeDelta timestamp() const { return timestamp_; }
  const scoped_refptr<FrameTracker>& frame_tracker() const { return frame_tracker_; }

  virtual scoped_refptr<media::VideoFrame> as_videoframe() const = 0;
  virtual gfx::Size visible_size() const = 0;
  virtual bool is_valid() const = 0;

 protected:
  friend class base::RefCountedThreadSafe<TrackedVideoFrame>;
  TrackedVideoFrame(scoped_refptr<FrameTracker> tracker, base::TimeDelta timestamp,
                    scoped_refptr<media::VideoFrame> frame);
  virtual ~TrackedVideoFrame();

  const scoped_refptr<FrameTracker> frame_tracker_;
  const base::TimeDelta timestamp_;
  const scoped_refptr<media::VideoFrame> video_frame_;
};

}  // namespace streamcore

#endif  // STREAMCORE_FRAME_TRACKER_H_
