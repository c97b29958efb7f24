// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_HANDLER_H_

// The handler of a destination node: one input, no output, and the current
// sample frame that every render advances (the context's clock).

#include <atomic>
#include <cstdint>

#include "base/check.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class AudioDestinationHandler : public AudioHandler {
 public:
  explicit AudioDestinationHandler(AudioNode& node) : AudioHandler(kNodeTypeDestination, node) { AddInput(); }

  // The destination renders by pulling its input; Process is never called.
  void Process(uint32_t) final { CHECK(false) << "AudioDestinationHandler::Process"; }

  virtual void StartRendering() = 0;
  virtual void StopRendering() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual double SampleRate() const = 0;
  virtual unsigned MaxChannelCount() const = 0;

  uint64_t CurrentSampleFrame() const { return current_sample_frame_.load(std::memory_order_acquire); }

 protected:
  void AdvanceCurrentSampleFrame(uint64_t frames) { current_sample_frame_.fetch_add(frames, std::memory_order_release); }

 private:
  std::atomic<uint64_t> current_sample_frame_{0};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_HANDLER_H_
