// Copyright Orvo Studio authors.
#include "streamcore/test/synthetic_canvas.h"

#include "base/functional/bind.h"
#include "streamcore/test/encoder_test_util.h"

namespace streamcore::test {

SyntheticCanvas::SyntheticCanvas(scoped_refptr<CapturableFrameSink> sink, FrameSourceID source,
                                 base::TimeDelta interval)
    : sink_(std::move(sink)), source_(source), interval_(interval) {}

SyntheticCanvas::~SyntheticCanvas() = default;

void SyntheticCanvas::Start() {
  // A renderer draws its first frame as soon as it starts.
  RenderOnce(base::TimeTicks::Now());
  timer_.Start(FROM_HERE, interval_,
               base::BindRepeating(
                   [](SyntheticCanvas* self) { self->RenderOnce(base::TimeTicks::Now()); }, this));
}

void SyntheticCanvas::Stop() {
  timer_.Stop();
}

const std::vector<scoped_refptr<media::VideoFrame>>& SyntheticCanvas::FramesOfSize(
    gfx::Size size) {
  auto& cycle = frames_[size];
  if (cycle.empty()) {
    for (int i = 0; i < kCycleLength; ++i)
      cycle.push_back(MakeMovingFrame(size, i * 4));
  }
  return cycle;
}

void SyntheticCanvas::RenderOnce(base::TimeTicks now) {
  if (first_tick_.is_null())
    first_tick_ = now;
  const int tick = ticks_++;
  sink_->StartNewFrameBlock();
  if (sink_->CaptureClientCount(source_) == 0)
    return;
  for (const gfx::Size& size :
       sink_->RequestedSizes(now, source_, CapturableFrameSink::MemoryPreference::kCPU)) {
    auto tracker = base::MakeRefCounted<FrameTracker>();
    tracker->frame_rendered();
    const auto& cycle = FramesOfSize(size);
    sink_->NotifyFrameReady(
        TrackedVideoFrame::FromVideoFrame(cycle[tick % cycle.size()], std::move(tracker),
                                          now - first_tick_),
        source_, CapturableFrameSink::MemoryPreference::kCPU);
    ++frames_delivered_;
  }
}

}  // namespace streamcore::test
