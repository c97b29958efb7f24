// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_NODE_H_

// The main-thread face of a node: what the mixer and capture code create
// through the context's factories, wire together and destroy. Each wiring
// call changes edges under the graph lock. Misuse (bad indices, nodes of
// another context, disconnecting what is not connected) stops the process.
//
// Threading: main thread only. Ownership: owned by its creator; holds a
// reference to its handler, handed to the deferred task handler as an
// orphan on destruction while the render thread may still use it.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class AudioParam;
class BaseAudioContext;
class DeferredTaskHandler;

struct AudioNodeOptions {
  std::optional<unsigned> channel_count;
  std::optional<ChannelCountMode> channel_count_mode;
  std::optional<AudioBus::ChannelInterpretation> channel_interpretation;
};

class AudioNode {
 public:
  AudioNode(const AudioNode&) = delete;
  AudioNode& operator=(const AudioNode&) = delete;
  virtual ~AudioNode();

  AudioHandler& Handler() const;
  bool ContainsHandler() const { return handler_ != nullptr; }
  BaseAudioContext* context() const { return context_; }
  void DidAddOutput(unsigned number_of_outputs);
  void HandleChannelOptions(const AudioNodeOptions& options);

  unsigned numberOfInputs() const { return Handler().NumberOfInputs(); }
  unsigned numberOfOutputs() const { return Handler().NumberOfOutputs(); }
  unsigned channelCount() const { return Handler().ChannelCount(); }
  ChannelCountMode channelCountMode() const { return Handler().GetChannelCountMode(); }
  AudioBus::ChannelInterpretation channelInterpretation() const { return Handler().GetChannelInterpretation(); }
  void setChannelCount(unsigned count) { Handler().SetChannelCount(count); }
  void setChannelCountMode(ChannelCountMode mode) { Handler().SetChannelCountMode(mode); }
  void setChannelInterpretation(AudioBus::ChannelInterpretation i) { Handler().SetChannelInterpretation(i); }
  bool bypass() const { return Handler().bypass(); }
  void setBypass(bool on) { Handler().setBypass(on); }
  std::string GetNodeName() const { return Handler().NodeTypeName(); }

  AudioNode* connect(AudioNode* destination, unsigned output_index = 0, unsigned input_index = 0);
  void disconnect();
  void disconnect(unsigned output_index);
  void disconnect(AudioNode* destination);
  void disconnect(AudioNode* destination, unsigned output_index);
  void disconnect(AudioNode* destination, unsigned output_index, unsigned input_index);
  void connect(AudioParam* param, unsigned output_index = 0);
  void disconnect(AudioParam* param);
  void disconnect(AudioParam* param, unsigned output_index);

  // Disposes the handler (disconnecting everything downstream).
  void Dispose();

 protected:
  explicit AudioNode(BaseAudioContext& context);
  void SetHandler(scoped_refptr<AudioHandler> handler);

 private:
  void DisconnectAllFromOutput(unsigned output_index);
  bool DisconnectFromOutputIfConnected(unsigned output_index, AudioNode& destination, unsigned input_index);
  bool DisconnectFromOutputIfConnected(unsigned output_index, AudioParam& param);

  BaseAudioContext* const context_;
  scoped_refptr<DeferredTaskHandler> deferred_task_handler_;
  scoped_refptr<AudioHandler> handler_;
  std::vector<std::unique_ptr<std::set<AudioNode*>>> connected_nodes_;
  std::vector<std::unique_ptr<std::set<AudioParam*>>> connected_params_;
  bool disposed_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_NODE_H_
