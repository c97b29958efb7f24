// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CHANNEL_MERGER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_CHANNEL_MERGER_HANDLER_H_

// Mixes each of its n inputs down to one channel and places input i on
// output channel i. Its channel count (1) and mode (explicit) are fixed.
// Threading: built on the main thread; processed on the render thread.

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class ChannelMergerHandler final : public AudioHandler {
 public:
  static scoped_refptr<ChannelMergerHandler> Create(AudioNode& node, unsigned number_of_inputs);

  void Process(uint32_t frames_to_process) override;
  void SetChannelCount(unsigned channel_count) override;
  void SetChannelCountMode(ChannelCountMode mode) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

 private:
  ChannelMergerHandler(AudioNode& node, unsigned number_of_inputs);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CHANNEL_MERGER_HANDLER_H_
