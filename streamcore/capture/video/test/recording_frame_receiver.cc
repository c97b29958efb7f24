// Copyright Orvo Studio authors.
#include "streamcore/capture/video/test/recording_frame_receiver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace streamcore::test {

RecordingFrameReceiver::RecordingFrameReceiver(ReceiverLog* log,
                                               scoped_refptr<FormatChainRecorder> recorder)
    : log_(log), recorder_(std::move(recorder)) {}

RecordingFrameReceiver::~RecordingFrameReceiver() {
  log_->events.push_back("destroyed");
}

void RecordingFrameReceiver::OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) {
  struct stat info {};
  const bool sized = region.IsValid() && fstat(region.fd.get(), &info) == 0 &&
                     static_cast<size_t>(info.st_size) == region.size;
  log_->events.push_back("new " + std::to_string(buffer_id) + (sized ? "" : " (bad region)"));
  log_->regions[buffer_id] = std::move(region);
}

void RecordingFrameReceiver::OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                                                  std::vector<ReadyFrameInBuffer>) {
  log_->events.push_back("frame " + std::to_string(frame.buffer_id));
  FormatChainStep input;
  input.kind = FormatChainStepKind::kReceiverInput;
  input.component = FormatChainComponent::kReceiver;
  input.format.pixel_format = frame.frame_info->pixel_format;
  input.format.frame_size = frame.frame_info->coded_size;
  input.format.color_space = frame.frame_info->color_space;
  FormatChainSteps chain = frame.format_chain_recording->steps();
  chain.push_back(input);
  log_->delivered_chains.push_back(std::move(chain));
  frame.format_chain_recording->FinalizeDelivered({input});
  log_->frames.push_back(std::move(frame));
}

void RecordingFrameReceiver::OnBufferRetired(int32_t buffer_id) {
  log_->regions.erase(buffer_id);
  log_->events.push_back("retired " + std::to_string(buffer_id));
}

std::unique_ptr<FormatChainFrameRecording> RecordingFrameReceiver::BeginFrameChain() {
  return recorder_->BeginFrame();
}

std::unique_ptr<FormatChainSetupRecording> RecordingFrameReceiver::BeginSetupChain() {
  return recorder_->BeginSetupChain();
}

void RecordingFrameReceiver::OnError(VideoCaptureError error) {
  log_->events.push_back("error " + std::to_string(static_cast<int>(error)) + " " +
                         ToString(error));
}

void RecordingFrameReceiver::OnFrameDropped(VideoCaptureFrameDropReason reason) {
  log_->drops.push_back(reason);
  log_->events.push_back("dropped " + std::to_string(static_cast<int>(reason)));
}

void RecordingFrameReceiver::OnLog(const std::string& message) {
  log_->events.push_back("log " + message);
}

void RecordingFrameReceiver::OnStarted() {
  log_->events.push_back("started");
}

void RecordingFrameReceiver::OnStopped() {
  log_->events.push_back("stopped");
}

std::vector<uint8_t> ReadBuffer(const ReceiverLog& log, int buffer_id, size_t bytes) {
  std::vector<uint8_t> data(bytes);
  auto it = log.regions.find(buffer_id);
  if (it == log.regions.end() ||
      pread(it->second.fd.get(), data.data(), bytes, 0) != static_cast<ssize_t>(bytes)) {
    return {};
  }
  return data;
}

}  // namespace streamcore::test
