// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_H_

// Where a device client hands frames and device events on to the frame
// pipeline. Each pool buffer is announced once (OnNewBuffer) before the
// first frame in it and retired once (OnBufferRetired) when the pool gives
// it up or the client goes, so the receiver maps each buffer once.
// Threading: called on the capture device's sequence; implementations are
// thread-safe. Ownership: owned by the VideoCaptureDeviceClient feeding it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "streamcore/capture/video/format_chain_frame_recording.h"
#include "streamcore/capture/video/format_chain_setup_recording.h"
#include "streamcore/capture/video/ready_frame_in_buffer.h"
#include "streamcore/capture/video/shared_buffer_region.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_frame_drop_reason.h"

namespace streamcore {

class VideoFrameReceiver {
 public:
  VideoFrameReceiver() = default;
  VideoFrameReceiver(const VideoFrameReceiver&) = delete;
  VideoFrameReceiver& operator=(const VideoFrameReceiver&) = delete;
  virtual ~VideoFrameReceiver() = default;

  virtual void OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) = 0;
  virtual void OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                                    std::vector<ReadyFrameInBuffer> scaled_frames) = 0;
  virtual void OnBufferRetired(int32_t buffer_id) = 0;
  virtual std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() = 0;
  virtual std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() = 0;
  virtual void OnCaptureConfigurationChanged() {}
  virtual void OnError(VideoCaptureError error) = 0;
  virtual void OnFrameDropped(VideoCaptureFrameDropReason reason) = 0;
  virtual void OnLog(const std::string& message) = 0;
  virtual void OnStarted() = 0;
  virtual void OnStopped() = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_RECEIVER_H_
