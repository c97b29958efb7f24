// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CONVOLVER_NODE_H_
#define STREAMCORE_WEBAUDIO_CONVOLVER_NODE_H_

// The mixer's convolver effect. Passes its input through until impulse
// responses can be set; `normalize` (default true) is kept for them.
// Threading: main thread. Ownership: owned by its creator.

#include <memory>

#include "streamcore/webaudio/audio_node.h"

namespace blink {

class ConvolverHandler;

class ConvolverNode final : public AudioNode {
 public:
  static std::unique_ptr<ConvolverNode> Create(BaseAudioContext& context);

  bool normalize() const;
  void setNormalize(bool normalize);
  ConvolverHandler& GetConvolverHandler() const;

 private:
  explicit ConvolverNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CONVOLVER_NODE_H_
