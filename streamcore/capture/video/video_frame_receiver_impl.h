// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_IMPL_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_IMPL_H_

// The frame receiver of a running capture device: maps each announced pool
// buffer once, publishes every ready frame on the source's relay and posts
// the device's status, visible rectangle, metrics and format chains to its
// task runner, each through its own callback.
//
// Threading: constructed and destroyed on `task_runner`; the frame and
// buffer calls may come from the device's delivery thread (buffer contexts
// are locked). Ownership: owned by the device client.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "ui/gfx/geometry/rect.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/video/format_chain_recorder.h"
#include "streamcore/capture/video/frame_promise_relay.h"
#include "streamcore/capture/video/video_frame_receiver.h"

namespace streamcore {

class VideoFrameReceiverImpl : public VideoFrameReceiver {
 public:
  struct Callbacks {
    base::RepeatingCallback<void(FormatChainSnapshot)> on_format_chain_changed;
    base::RepeatingCallback<void(CaptureDeviceStatus, std::optional<VideoCaptureError>)>
        on_status_changed;
    base::RepeatingCallback<void(gfx::Rect)> on_visible_rect_changed;
    base::RepeatingCallback<void(CaptureDeviceMetrics)> on_device_metrics_changed;
  };

  // All four callbacks must be set.
  VideoFrameReceiverImpl(scoped_refptr<base::SequencedTaskRunner> task_runner,
                         scoped_refptr<FramePromiseRelay> relay,
                         Callbacks callbacks);
  ~VideoFrameReceiverImpl() override;

  void OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) override;
  void OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                            std::vector<ReadyFrameInBuffer> scaled_frames) override;
  void OnBufferRetired(int32_t buffer_id) override;
  std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() override;
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() override;
  void OnCaptureConfigurationChanged() override;
  void OnError(VideoCaptureError error) override;
  void OnFrameDropped(VideoCaptureFrameDropReason reason) override;
  void OnLog(const std::string& message) override;
  void OnStarted() override;
  void OnStopped() override;

 private:
  void PostStatus(CaptureDeviceStatus status, std::optional<VideoCaptureError> error);
  // Counts one delivered or dropped frame and posts the metrics.
  void CountFrame(bool delivered);

  const scoped_refptr<base::SequencedTaskRunner> task_runner_;
  const scoped_refptr<FramePromiseRelay> relay_;
  const Callbacks callbacks_;
  scoped_refptr<FormatChainRecorder> recorder_;

  base::Lock lock_;
  // Each buffer's mapping (null when it could not be mapped) and its size,
  // shared with the frames published from it.
  std::map<int32_t, std::pair<std::shared_ptr<const void>, size_t>> buffers_;
  std::optional<gfx::Rect> last_visible_rect_;
  CaptureDeviceMetrics metrics_;
  base::TimeTicks started_;
  base::TimeTicks last_update_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_IMPL_H_
