// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_GAIN_NODE_H_
#define STREAMCORE_WEBAUDIO_GAIN_NODE_H_

// A gain stage: the mixer's "Gain" effect and its monitor output level.
// Threading: main thread. Ownership: owned by its creator; shares its gain
// parameter with the handler.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink {

class GainNode final : public AudioNode {
 public:
  static std::unique_ptr<GainNode> Create(BaseAudioContext& context);

  AudioParam* gain() const { return gain_.get(); }

 private:
  explicit GainNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> gain_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_GAIN_NODE_H_
