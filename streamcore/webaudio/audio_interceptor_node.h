// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_NODE_H_

// The main-thread face of a tap (see AudioInterceptorHandler).

#include <memory>

#include "streamcore/webaudio/audio_interceptor_handler.h"
#include "streamcore/webaudio/audio_node.h"

namespace blink {

class AudioInterceptorNode final : public AudioNode {
 public:
  static std::unique_ptr<AudioInterceptorNode> Create(BaseAudioContext& context,
                                                      scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                      scoped_refptr<streamcore::SttCaptureGate> gate);

  AudioInterceptorHandler& GetAudioInterceptorHandler() const {
    return static_cast<AudioInterceptorHandler&>(Handler());
  }

 private:
  explicit AudioInterceptorNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_NODE_H_
