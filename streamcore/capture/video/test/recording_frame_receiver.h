// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_TEST_RECORDING_FRAME_RECEIVER_H_
#define STREAMCORE_CAPTURE_VIDEO_TEST_RECORDING_FRAME_RECEIVER_H_

// A frame receiver for tests: writes every event into a shared log, keeps
// the ready frames (and so their buffer holds) until told to let go, and
// finalises each frame's recording with a receiver step on delivery, as the
// pipeline's receiver does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video/format_chain_recorder.h"
#include "streamcore/capture/video/video_frame_receiver.h"

namespace streamcore::test {

struct ReceiverLog {
  std::vector<std::string> events;
  std::vector<ReadyFrameInBuffer> frames;
  std::vector<FormatChainSteps> delivered_chains;
  std::vector<VideoCaptureFrameDropReason> drops;
  // The announced buffers, as the receiver got them.
  std::map<int, SharedBufferRegion> regions;
};

// The first `bytes` bytes of an announced buffer, read through its region.
std::vector<uint8_t> ReadBuffer(const ReceiverLog& log, int buffer_id, size_t bytes);

class RecordingFrameReceiver : public VideoFrameReceiver {
 public:
  RecordingFrameReceiver(ReceiverLog* log, scoped_refptr<FormatChainRecorder> recorder);
  ~RecordingFrameReceiver() override;

  void OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) override;
  void OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                            std::vector<ReadyFrameInBuffer> scaled_frames) override;
  void OnBufferRetired(int32_t buffer_id) override;
  std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() override;
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() override;
  void OnError(VideoCaptureError error) override;
  void OnFrameDropped(VideoCaptureFrameDropReason reason) override;
  void OnLog(const std::string& message) override;
  void OnStarted() override;
  void OnStopped() override;

 private:
  ReceiverLog* const log_;
  const scoped_refptr<FormatChainRecorder> recorder_;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_CAPTURE_VIDEO_TEST_RECORDING_FRAME_RECEIVER_H_
