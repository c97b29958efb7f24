// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_HANDLER_H_

// Splits its input into n mono outputs: channel i goes to output i, without
// mixing (discrete interpretation); outputs beyond the input's channels are
// silent. Its channel count (n), mode and interpretation are fixed.
// Threading: built on the main thread; processed on the render thread.

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class ChannelSplitterHandler final : public AudioHandler {
 public:
  static scoped_refptr<ChannelSplitterHandler> Create(AudioNode& node, unsigned number_of_outputs);

  void Process(uint32_t frames_to_process) override;
  void SetChannelCount(unsigned channel_count) override;
  void SetChannelCountMode(ChannelCountMode mode) override;
  void SetChannelInterpretation(AudioBus::ChannelInterpretation interpretation) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

 private:
  ChannelSplitterHandler(AudioNode& node, unsigned number_of_outputs);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_HANDLER_H_
