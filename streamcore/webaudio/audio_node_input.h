// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_NODE_INPUT_H_
#define STREAMCORE_WEBAUDIO_AUDIO_NODE_INPUT_H_

// One input of a node handler: sums every enabled connected output into one
// bus, following the handler's channel count mode and interpretation. A
// single connection in max mode is passed through without a copy.
// Threading: edges change on the main thread under the graph lock; Pull on
// the render thread. Owned by its handler.

#include <set>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_summing_junction.h"

namespace blink {

class AudioBus;
class AudioHandler;

class AudioNodeInput final : public AudioSummingJunction {
 public:
  explicit AudioNodeInput(AudioHandler& handler);
  ~AudioNodeInput() override;

  AudioHandler& Handler() const { return handler_; }

  // The input's computed channel count (W3C channel count modes).
  unsigned NumberOfChannels() const;
  void UpdateInternalBus();

  AudioBus* Bus();
  AudioBus* Pull(AudioBus* in_place_bus, unsigned frames_to_process);
  AudioBus* InternalSummingBus() { return internal_summing_bus_.get(); }

  std::set<AudioNodeOutput*>& DisabledOutputs() { return disabled_outputs_; }

 private:
  void DidUpdate() override;
  void SumAllConnections(AudioBus* summing_bus, unsigned frames_to_process);

  AudioHandler& handler_;
  std::set<AudioNodeOutput*> disabled_outputs_;
  scoped_refptr<AudioBus> internal_summing_bus_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_NODE_INPUT_H_
