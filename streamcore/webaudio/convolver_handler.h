// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CONVOLVER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_CONVOLVER_HANDLER_H_

// The render side of the convolver effect. It takes no impulse response yet:
// it passes its input through (mixed to at most two channels) and keeps the
// normalisation flag for when responses are applied.
// Threading: built on the main thread; processed on the render thread;
// `normalize` may be read and written from any thread.

#include <atomic>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class ConvolverHandler final : public AudioHandler {
 public:
  static scoped_refptr<ConvolverHandler> Create(AudioNode& node);

  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return true; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

  bool normalize() const { return normalize_.load(std::memory_order_relaxed); }
  void set_normalize(bool normalize) { normalize_.store(normalize, std::memory_order_relaxed); }

 private:
  explicit ConvolverHandler(AudioNode& node);

  std::atomic<bool> normalize_{true};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CONVOLVER_HANDLER_H_
