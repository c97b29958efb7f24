// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_SUMMING_JUNCTION_H_
#define STREAMCORE_WEBAUDIO_AUDIO_SUMMING_JUNCTION_H_

// Where several node outputs are summed (a node input; later also a
// parameter). The main thread edits `outputs_` under the graph lock; the
// render thread reads only `rendering_outputs_`, a snapshot refreshed at
// quantum boundaries by the deferred task handler.

#include <set>
#include <vector>

#include "base/memory/scoped_refptr.h"

namespace blink {

class AudioNodeOutput;
class DeferredTaskHandler;

class AudioSummingJunction {
 public:
  AudioSummingJunction(const AudioSummingJunction&) = delete;
  AudioSummingJunction& operator=(const AudioSummingJunction&) = delete;
  virtual ~AudioSummingJunction();

  // Main thread, graph lock held: the snapshot must be refreshed.
  void ChangedOutputs();
  // Render thread, graph lock held.
  void UpdateRenderingState();

  unsigned NumberOfRenderingConnections() const { return static_cast<unsigned>(rendering_outputs_.size()); }
  AudioNodeOutput* RenderingOutput(unsigned i) const { return rendering_outputs_[i]; }
  bool IsConnected() const { return !outputs_.empty(); }

  std::set<AudioNodeOutput*>& Outputs() { return outputs_; }
  DeferredTaskHandler& GetDeferredTaskHandler() const { return *deferred_task_handler_; }

 protected:
  explicit AudioSummingJunction(scoped_refptr<DeferredTaskHandler> deferred_task_handler);
  virtual void DidUpdate() = 0;

  scoped_refptr<DeferredTaskHandler> deferred_task_handler_;
  std::set<AudioNodeOutput*> outputs_;
  std::vector<AudioNodeOutput*> rendering_outputs_;
  bool rendering_state_need_updating_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_SUMMING_JUNCTION_H_
