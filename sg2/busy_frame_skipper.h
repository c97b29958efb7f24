// Copyright Orvo Studio authors.
#ifndef SG2_BUSY_FRAME_SKIPPER_H_
#define SG2_BUSY_FRAME_SKIPPER_H_

// Decides, at each begin-frame that reaches a hardware window's sync, whether
// to skip it because the window's render thread is still drawing the last
// frame. Up to six begin-frames in a row are skipped; the seventh is forced,
// so the GUI thread waits for a busy render thread at most once in seven
// begin-frames while skipped ones still advance animations and input.
//
// Records "Orvo.UI.DidSkipFrame" (true per skip, false per sync),
// "Orvo.UI.PercentSkippedFrames" at each skip (skips * 100 / attempts since
// the skipper was made), and the trace instants "RenderLoop - Busy Skipping
// Frame" and "RenderLoop - Forcing Frame While Busy" with
// "numDeferredFrames" (category "renderer").
//
// Threading: GUI thread (owned by the render loop).

#include <cstdint>

namespace sg2 {

class BusyFrameSkipper {
 public:
  enum class Decision { kSync, kSkip };

  // Most begin-frames skipped in a row.
  static constexpr uint32_t kMaxConsecutiveSkips = 6;

  // One begin-frame at the busy check. `render_thread_busy` is false in an
  // exposure (never skipped) and when the render thread sleeps.
  Decision OnBeginFrame(bool render_thread_busy);

  uint64_t sync_attempts() const { return sync_attempts_; }
  uint64_t skipped_frames() const { return skipped_frames_; }

 private:
  uint32_t consecutive_skips_ = 0;
  uint64_t sync_attempts_ = 0;
  uint64_t skipped_frames_ = 0;
};

}  // namespace sg2

#endif  // SG2_BUSY_FRAME_SKIPPER_H_
