// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURER_H_
#define MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURER_H_

// Captures a screen or one window into DesktopFrames on request.
//
// Guarantees: every CaptureFrame() calls the callback exactly once, before it
// returns, with a result and (on success only) a frame. A source that went
// away (window destroyed, display lost) is ERROR_PERMANENT, never a crash.
// Threading: a capturer is created, used and destroyed on one thread; it
// makes blocking X round trips, so that thread must never be the GUI thread.
// Ownership: borrows the callback given to Start(), which must outlive it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/desktop_capture/desktop_capture_options.h"
#include "modules/desktop_capture/desktop_frame.h"

namespace webrtc {

class DesktopCapturer {
 public:
  enum class Result {
    SUCCESS,
    ERROR_TEMPORARY,  // Try again at the next frame.
    ERROR_PERMANENT,  // The source is gone or cannot be captured.
  };

  class Callback {
   public:
    virtual void OnFrameCaptureStart() {}
    virtual void OnCaptureResult(Result result, std::unique_ptr<DesktopFrame> frame) = 0;

   protected:
    virtual ~Callback() = default;
  };

  // A screen is its root window; a window is its X id.
  using SourceId = int64_t;

  struct Source {
    SourceId id = 0;
    std::string title;
  };
  using SourceList = std::vector<Source>;

  virtual ~DesktopCapturer();

  // Null when the X display cannot be opened or lacks an extension the
  // capturer needs (MIT-SHM; Composite for windows).
  static std::unique_ptr<DesktopCapturer> CreateScreenCapturer(
      const DesktopCaptureOptions& options);
  static std::unique_ptr<DesktopCapturer> CreateWindowCapturer(
      const DesktopCaptureOptions& options);

  virtual void Start(Callback* callback) = 0;
  virtual void CaptureFrame() = 0;
  virtual bool GetSourceList(SourceList* sources) = 0;
  // False when `id` names nothing this capturer can capture.
  virtual bool SelectSource(SourceId id) = 0;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURER_H_
