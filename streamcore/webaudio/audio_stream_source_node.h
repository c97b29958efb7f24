// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_NODE_H_

// The door through which captured audio enters the graph: a capturer pushes
// blocks described by `params` into GetCapturedAudioReceiver(); the node
// outputs them in `layout` at the context's rate, delayed and scaled.
// Threading: main thread; the receiver is used on the capture thread.
// Ownership: owned by its creator; the receiver is valid while it lives.
//
//   auto source = context.createAudioStreamSource(params, layout);
//   capturer->Start(source->GetCapturedAudioReceiver());
//   source->GraphNode().connect(track_input);

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captured_audio_receiver.h"
#include "streamcore/webaudio/audio_input_source_node.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink {

class AudioStreamSourceHandler;

class AudioStreamSourceNode final : public AudioNode, public AudioInputSourceNode {
 public:
  static std::unique_ptr<AudioStreamSourceNode> Create(const media::AudioParameters& params,
                                                       const media::ChannelLayoutConfig& layout,
                                                       BaseAudioContext& context);
  ~AudioStreamSourceNode() override;

  // AudioInputSourceNode:
  AudioNode& GraphNode() override { return *this; }
  AudioParam* gain() const override { return gain_.get(); }
  void SetDelay(base::TimeDelta delay) override;
  void setMixingMatrix(std::vector<std::vector<float>> matrix) override;
  void SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) override;

  streamcore::CapturedAudioReceiver& GetCapturedAudioReceiver() const;
  AudioStreamSourceHandler& GetAudioStreamSourceHandler() const;

 private:
  explicit AudioStreamSourceNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> gain_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_NODE_H_
