// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_STEREO_PANNER_NODE_H_
#define STREAMCORE_WEBAUDIO_STEREO_PANNER_NODE_H_

// The mixer's "Stereo Panner" effect: an automatable `pan` in [-1, 1],
// default 0, audio rate (changeable).
// Threading: main thread. Ownership: owned by its creator; shares `pan`
// with the handler.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink {

class StereoPannerNode final : public AudioNode {
 public:
  static std::unique_ptr<StereoPannerNode> Create(BaseAudioContext& context);

  AudioParam* pan() const { return pan_.get(); }

 private:
  explicit StereoPannerNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> pan_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_STEREO_PANNER_NODE_H_
