// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_TESTING_MANUAL_RENDER_CONTEXT_H_
#define STREAMCORE_WEBAUDIO_TESTING_MANUAL_RENDER_CONTEXT_H_

// A running context whose render clock is parked, so that the calling thread
// renders quanta one at a time: tests build a graph, render, and read any
// node's output bus between quanta, with no clock in the way.
// Threading: the creating thread is both the main and the render thread.
// Needs a task environment on that thread.

#include <cstdint>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace blink::testing {

class ManualRenderContext {
 public:
  explicit ManualRenderContext(float sample_rate = 48000);
  ~ManualRenderContext();

  AudioContext& context() { return *context_; }
  // Renders one quantum of the whole graph; returns the destination's mix.
  const AudioBus& RenderQuantum();
  // Makes `node` part of every render (connects it to the destination).
  void Pull(AudioNode& node);

 private:
  std::unique_ptr<AudioContext> context_;
  std::unique_ptr<RecordingNode> heartbeat_;
  scoped_refptr<AudioBus> bus_;
};

}  // namespace blink::testing

#endif  // STREAMCORE_WEBAUDIO_TESTING_MANUAL_RENDER_CONTEXT_H_
