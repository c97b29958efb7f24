// Copyright Orvo Studio authors.
#include "sg2/busy_frame_skipper.h"

#include "base/metrics/histogram_macros.h"
#include "base/trace_event/trace_event.h"

namespace sg2 {

BusyFrameSkipper::Decision BusyFrameSkipper::OnBeginFrame(bool render_thread_busy) {
  ++sync_attempts_;
  if (render_thread_busy) {
    const uint32_t deferred = ++consecutive_skips_;
    if (deferred <= kMaxConsecutiveSkips) {
      TRACE_EVENT_INSTANT1("renderer", "RenderLoop - Busy Skipping Frame",
                           TRACE_EVENT_SCOPE_THREAD, "numDeferredFrames", int(deferred));
      ++skipped_frames_;
      UMA_HISTOGRAM_BOOLEAN("Orvo.UI.DidSkipFrame", true);
      UMA_HISTOGRAM_PERCENTAGE("Orvo.UI.PercentSkippedFrames",
                               int(skipped_frames_ * 100 / sync_attempts_));
      return Decision::kSkip;
    }
    TRACE_EVENT_INSTANT1("renderer", "RenderLoop - Forcing Frame While Busy",
                         TRACE_EVENT_SCOPE_THREAD, "numDeferredFrames", int(deferred));
  }
  consecutive_skips_ = 0;
  UMA_HISTOGRAM_BOOLEAN("Orvo.UI.DidSkipFrame", false);
  return Decision::kSync;
}

}  // namespace sg2
