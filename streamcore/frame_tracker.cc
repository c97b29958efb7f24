// Copyright Orvo Studio authors.
#include "streamcore/frame_tracker.h"

#include <atomic>

#include "base/check.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

namespace {

uint64_t NextTraceId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

class TrackedVideoFrameImpl final : public TrackedVideoFrame {
 public:
  TrackedVideoFrameImpl(scoped_refptr<FrameTracker> tracker, base::TimeDelta timestamp,
                        scoped_refptr<media::VideoFrame> frame)
      : TrackedVideoFrame(std::move(tracker), timestamp, std::move(frame)) {}

  scoped_refptr<media::VideoFrame> as_videoframe() const override { return video_frame_; }
  gfx::Size visible_size() const override {
    return video_frame_ ? video_frame_->visible_rect().size() : gfx::Size();
  }
  bool is_valid() const override { return video_frame_ != nullptr; }

 private:
  ~TrackedVideoFrameImpl() override = default;
};

}  // namespace

FrameTracker::FrameTracker() : trace_id_(NextTraceId()) {
  TRACE_EVENT_WITH_FLOW0("renderer", "FrameTracker", TRACE_ID_WITH_SCOPE("OSRFrameId", trace_id_),
                         TRACE_EVENT_FLAG_FLOW_OUT);
}

FrameTracker::~FrameTracker() {
  TRACE_EVENT_WITH_FLOW1("renderer", "~FrameTracker", TRACE_ID_WITH_SCOPE("OSRFrameId", trace_id_),
                         TRACE_EVENT_FLAG_FLOW_IN, "surface", surface_);
}

scoped_refptr<FrameTracker> FrameTracker::fork() const {
  TRACE_EVENT_WITH_FLOW1("renderer", "frame_forked", TRACE_ID_WITH_SCOPE("OSRFrameId", trace_id_),
                         TRACE_EVENT_FLAG_FLOW_IN | TRACE_EVENT_FLAG_FLOW_OUT, "surface", surface_);
  auto forked = base::MakeRefCounted<FrameTracker>();
  forked->rendered_timestamp_ = rendered_timestamp_;
  return forked;
}

void FrameTracker::frame_rendered() {
  rendered_timestamp_ = base::TimeTicks::Now();
  Stage("frame_rendered");
}

base::TimeTicks FrameTracker::frame_rendered_timestamp() const {
  CHECK(rendered_timestamp_.has_value()) << "Frame tracker asked for a rendered time it never got";
  return *rendered_timestamp_;
}

void FrameTracker::Stage(const char* name) const {
  TRACE_EVENT_WITH_FLOW1("renderer", name, TRACE_ID_WITH_SCOPE("OSRFrameId", trace_id_),
                         TRACE_EVENT_FLAG_FLOW_IN | TRACE_EVENT_FLAG_FLOW_OUT, "surface", surface_);
}

void FrameTracker::frame_readback() const { Stage("frame_readback"); }
void FrameTracker::frame_blit_queued() const { Stage("frame_blit_queued"); }
void FrameTracker::passed_to_video_encoder_synchronizer() const {
  Stage("passed_to_video_encoder_synchronizer");
}
void FrameTracker::dequeued_from_video_encoder_synchronizer() const {
  Stage("dequeued_from_video_encoder_synchronizer");
}
void FrameTracker::passed_to_video_encoder_frame_sink() const {
  Stage("passed_to_video_encoder_frame_sink");
}
void FrameTracker::enqueued_as_pending_frame() const { Stage("enqueued_as_pending_frame"); }
void FrameTracker::passed_to_encoder() const { Stage("passed_to_encoder"); }
void FrameTracker::frame_encoding() const { Stage("frame_encoding"); }
void FrameTracker::frame_encoded() const { Stage("frame_encoded"); }
void FrameTracker::returned_from_encoder() const { Stage("returned_from_encoder"); }
void FrameTracker::empty_frame_skipped() const { Stage("empty_frame_skipped"); }
void FrameTracker::passed_to_av_stream_router() const { Stage("passed_to_av_stream_router"); }
void FrameTracker::passed_to_muxer_wrapper() const { Stage("passed_to_muxer_wrapper"); }
void FrameTracker::passed_to_output_muxer() const { Stage("passed_to_output_muxer"); }
void FrameTracker::frame_skipped_no_muxer() const { Stage("frame_skipped_no_muxer"); }
void FrameTracker::frame_skipped_waiting_for_keyframe() const {
  Stage("frame_skipped_waiting_for_keyframe");
}
void FrameTracker::enqueued_for_muxing() const { Stage("enqueued_for_muxing"); }
void FrameTracker::dequeued_for_muxing() const { Stage("dequeued_for_muxing"); }
void FrameTracker::frame_muxed() const { Stage("frame_muxed"); }
void FrameTracker::frame_skipped() const { Stage("frame_skipped"); }

// static
scoped_refptr<TrackedVideoFrame> TrackedVideoFrame::FromVideoFrame(
    scoped_refptr<media::VideoFrame> frame, scoped_refptr<FrameTracker> tracker,
    base::TimeDelta timestamp) {
  return base::MakeRefCounted<TrackedVideoFrameImpl>(std::move(tracker), timestamp,
                                                     std::move(frame));
}

TrackedVideoFrame::TrackedVideoFrame(scoped_refptr<FrameTracker> tracker,
                                     base::TimeDelta timestamp,
                                     scoped_refptr<media::VideoFrame> frame)
    : frame_tracker_(std::move(tracker)), timestamp_(timestamp), video_frame_(std::move(frame)) {}

TrackedVideoFrame::~TrackedVideoFrame() = default;

scoped_refptr<TrackedVideoFrame> TrackedVideoFrame::forkWithNewFrameTracker(
    scoped_refptr<FrameTracker> tracker, std::optional<base::TimeDelta> timestamp) const {
  if (!tracker) {
    CHECK(frame_tracker_) << "Forking a frame that has no tracker";
    tracker = frame_tracker_->fork();
  }
  return FromVideoFrame(video_frame_, std::move(tracker), timestamp.value_or(timestamp_));
}

}  // namespace streamcore
