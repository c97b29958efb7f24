// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_NODE_H_
#define STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_NODE_H_

// The mixer's "Compressor" effect. Connect a key to input 1 for side-chain
// compression. Parameters are control rate with fixed rate.
// Threading: main thread. Ownership: owned by its creator; shares its
// parameters with the handler.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink {

class SimpleCompressorHandler;

class SimpleCompressorNode final : public AudioNode {
 public:
  static std::unique_ptr<SimpleCompressorNode> Create(BaseAudioContext& context);

  AudioParam* threshold() const { return threshold_.get(); }
  AudioParam* knee() const { return knee_.get(); }
  AudioParam* ratio() const { return ratio_.get(); }
  AudioParam* attack() const { return attack_.get(); }
  AudioParam* release() const { return release_.get(); }
  AudioParam* outputGain() const { return output_gain_.get(); }
  // The gain reduction of the last processed block, dB (never positive).
  float reduction() const;
  void RequestReset();
  SimpleCompressorHandler& GetSimpleCompressorHandler() const;

 private:
  explicit SimpleCompressorNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> threshold_;
  scoped_refptr<AudioParam> knee_;
  scoped_refptr<AudioParam> ratio_;
  scoped_refptr<AudioParam> attack_;
  scoped_refptr<AudioParam> release_;
  scoped_refptr<AudioParam> output_gain_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_SIMPLE_COMPRESSOR_NODE_H_
