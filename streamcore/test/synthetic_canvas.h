// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_SYNTHETIC_CANVAS_H_
#define STREAMCORE_TEST_SYNTHETIC_CANVAS_H_

// Stands in for the offscreen renderer in tests, the harness and benchmarks:
// on every tick of its own timer it asks the capturable frame sink which
// sizes its source's clients want and hands back one moving I420 picture of
// each, as the renderer's read-back does. Pictures come from a cycle of
// kCycleLength pre-drawn frames per size, so drawing costs nothing per tick.
//
// Threading: one sequence (its timer's).

#include <map>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "streamcore/capturable_frame_sink.h"

namespace streamcore::test {

class SyntheticCanvas {
 public:
  static constexpr int kCycleLength = 60;

  SyntheticCanvas(scoped_refptr<CapturableFrameSink> sink, FrameSourceID source,
                  base::TimeDelta interval);
  ~SyntheticCanvas();

  void Start();
  void Stop();
  // One render tick at `now`.
  void RenderOnce(base::TimeTicks now);

  int ticks() const { return ticks_; }
  int frames_delivered() const { return frames_delivered_; }
  // The pre-drawn frames of `size` (made on first use).
  const std::vector<scoped_refptr<media::VideoFrame>>& FramesOfSize(gfx::Size size);

 private:
  scoped_refptr<CapturableFrameSink> sink_;
  const FrameSourceID source_;
  const base::TimeDelta interval_;
  base::RepeatingTimer timer_;
  base::TimeTicks first_tick_;
  int ticks_ = 0;
  int frames_delivered_ = 0;
  std::map<gfx::Size, std::vector<scoped_refptr<media::VideoFrame>>> frames_;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_SYNTHETIC_CANVAS_H_
