// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_HANDLER_H_
#define STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_HANDLER_H_

// The render side of the mixer's compressor effect: input 0 is the signal,
// input 1 an optional side-chain key; the output is stereo. Parameters are
// taken once per quantum (control rate).
// Threading: built on the main thread; processed on the render thread.
// `reduction()` and `RequestReset()` may be used from any thread: the
// reduction read may be one quantum old; a reset is served at the start of
// the next processed quantum.
// Ownership: owns the compressor; shares the six parameter handlers.

#include <atomic>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/simple_compressor.h"

namespace blink {

class SimpleCompressorHandler final : public AudioHandler {
 public:
  static scoped_refptr<SimpleCompressorHandler> Create(AudioNode& node,
                                                       AudioParamHandler& threshold,
                                                       AudioParamHandler& knee,
                                                       AudioParamHandler& ratio,
                                                       AudioParamHandler& attack,
                                                       AudioParamHandler& release,
                                                       AudioParamHandler& output_gain);

  void Initialize() override;
  void Process(uint32_t frames_to_process) override;
  void ProcessOnlyAudioParams(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  void SetChannelCount(unsigned channel_count) override;
  void SetChannelCountMode(ChannelCountMode mode) override;

  void RequestReset() { reset_requested_.store(true, std::memory_order_relaxed); }
  float reduction() const { return reduction_.load(std::memory_order_relaxed); }

 private:
  SimpleCompressorHandler(AudioNode& node, scoped_refptr<AudioParamHandler> params[6]);

  std::unique_ptr<SimpleCompressor> compressor_;
  // In the order of SimpleCompressorParam.
  scoped_refptr<AudioParamHandler> params_[6];
  std::atomic<float> reduction_{0};
  std::atomic<bool> reset_requested_{false};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_HANDLER_H_
