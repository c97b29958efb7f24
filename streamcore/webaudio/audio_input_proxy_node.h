// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_NODE_H_

// One track's gain, delay and channel matrix over a captured source that
// several tracks share (the source stays at gain 1 and delay 0). Both
// layouts must have at least one channel.
// Threading: main thread. Ownership: owned by its creator.
//
//   auto proxy = AudioInputProxyNode::Create(source_layout, track_layout, context);
//   shared_source->connect(&proxy->GraphNode());

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "media/base/channel_layout_config.h"
#include "streamcore/webaudio/audio_input_source_node.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink {

class AudioInputProxyHandler;

class AudioInputProxyNode final : public AudioNode, public AudioInputSourceNode {
 public:
  static std::unique_ptr<AudioInputProxyNode> Create(const media::ChannelLayoutConfig& input_layout,
                                                     const media::ChannelLayoutConfig& output_layout,
                                                     BaseAudioContext& context);
  ~AudioInputProxyNode() override;

  // AudioInputSourceNode:
  AudioNode& GraphNode() override { return *this; }
  AudioParam* gain() const override { return gain_.get(); }
  void SetDelay(base::TimeDelta delay) override;
  void setMixingMatrix(std::vector<std::vector<float>> matrix) override;
  void SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) override;

  void OnAudioError(const std::string& message);
  AudioInputProxyHandler& GetAudioInputProxyHandler() const;

 private:
  explicit AudioInputProxyNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> gain_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_NODE_H_
