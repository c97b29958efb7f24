// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_node.h"

#include <fmt/format.h>

#include "base/check.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_node_wiring.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

AudioNode::AudioNode(BaseAudioContext& context)
    : context_(&context), deferred_task_handler_(&context.GetDeferredTaskHandler()) {}

AudioNode::~AudioNode() {
  Dispose();
  {
    DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
    handler_ = nullptr;
  }
}

void AudioNode::Dispose() {
  if (disposed_ || !handler_) {
    return;
  }
  disposed_ = true;
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  handler_->Dispose();
  // The render thread may be in the middle of a quantum that uses the
  // handler: it is released at a safe point, on the main thread.
  if (context_->IsPullingAudioGraph() || context_->ContextState() == BaseAudioContext::kSuspended) {
    deferred_task_handler_->AddRenderingOrphanHandler(std::move(handler_));
  }
}

AudioHandler& AudioNode::Handler() const {
  CHECK(handler_);
  return *handler_;
}

void AudioNode::SetHandler(scoped_refptr<AudioHandler> handler) {
  handler_ = std::move(handler);
}

void AudioNode::DidAddOutput(unsigned number_of_outputs) {
  while (connected_nodes_.size() < number_of_outputs) {
    connected_nodes_.push_back(nullptr);
    connected_params_.push_back(nullptr);
  }
}

void AudioNode::HandleChannelOptions(const AudioNodeOptions& options) {
  if (options.channel_count) {
    Handler().SetChannelCount(*options.channel_count);
  }
  if (options.channel_count_mode) {
    Handler().SetChannelCountMode(*options.channel_count_mode);
  }
  if (options.channel_interpretation) {
    Handler().SetChannelInterpretation(*options.channel_interpretation);
  }
}

AudioNode* AudioNode::connect(AudioNode* destination, unsigned output_index, unsigned input_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(destination) << "destination";
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  CHECK(input_index < destination->numberOfInputs()) << "input_index < destination->numberOfInputs()";
  CHECK(context() == destination->context()) << "context() == destination->context()";
  Handler().SendLogMessage(fmt::format(
      "{}({{output=[index:{}, type:{}, handler:0x{:X}]}} --> {{input=[index:{}, type:{}, handler:0x{:X}]}})",
      "connect", output_index, GetNodeName(), reinterpret_cast<uintptr_t>(&Handler()), input_index,
      destination->GetNodeName(), reinterpret_cast<uintptr_t>(&destination->Handler())));
  AudioNodeWiring::Connect(Handler().Output(output_index), destination->Handler().Input(input_index));
  if (!connected_nodes_[output_index]) {
    connected_nodes_[output_index] = std::make_unique<std::set<AudioNode*>>();
  }
  connected_nodes_[output_index]->insert(destination);
  Handler().UpdatePullStatusIfNeeded();
  return destination;
}

void AudioNode::DisconnectAllFromOutput(unsigned output_index) {
  Handler().Output(output_index).DisconnectAll();
  connected_nodes_[output_index] = nullptr;
  connected_params_[output_index] = nullptr;
}

bool AudioNode::DisconnectFromOutputIfConnected(unsigned output_index, AudioNode& destination,
                                                unsigned input_index) {
  AudioNodeOutput& output = Handler().Output(output_index);
  AudioNodeInput& input = destination.Handler().Input(input_index);
  if (!AudioNodeWiring::IsConnected(output, input)) {
    return false;
  }
  AudioNodeWiring::Disconnect(output, input);
  if (connected_nodes_[output_index]) {
    connected_nodes_[output_index]->erase(&destination);
  }
  return true;
}

void AudioNode::connect(AudioParam* param, unsigned output_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(param) << "param";
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  CHECK(context() == &param->Context()) << "context() == &param->Context()";
  AudioNodeWiring::Connect(Handler().Output(output_index), param->Handler());
  if (!connected_params_[output_index]) {
    connected_params_[output_index] = std::make_unique<std::set<AudioParam*>>();
  }
  connected_params_[output_index]->insert(param);
  Handler().UpdatePullStatusIfNeeded();
}

bool AudioNode::DisconnectFromOutputIfConnected(unsigned output_index, AudioParam& param) {
  AudioNodeOutput& output = Handler().Output(output_index);
  if (!AudioNodeWiring::IsConnected(output, param.Handler())) {
    return false;
  }
  AudioNodeWiring::Disconnect(output, param.Handler());
  if (connected_params_[output_index]) {
    connected_params_[output_index]->erase(&param);
  }
  return true;
}

void AudioNode::disconnect(AudioParam* param) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(context() == &param->Context()) << "context() == &destination_param->Context()";
  unsigned number_of_disconnections = 0;
  for (unsigned o = 0; o < numberOfOutputs(); ++o) {
    number_of_disconnections += DisconnectFromOutputIfConnected(o, *param);
  }
  CHECK(number_of_disconnections > 0) << "number_of_disconnections > 0";
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect(AudioParam* param, unsigned output_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(context() == &param->Context()) << "context() == &destination_param->Context()";
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  CHECK(DisconnectFromOutputIfConnected(output_index, *param))
      << "DisconnectFromOutputIfConnected(output_index, *destination_param)";
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect() {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  for (unsigned i = 0; i < numberOfOutputs(); ++i) {
    DisconnectAllFromOutput(i);
  }
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect(unsigned output_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  DisconnectAllFromOutput(output_index);
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect(AudioNode* destination) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(context() == destination->context()) << "context() == destination->context()";
  unsigned number_of_disconnections = 0;
  for (unsigned o = 0; o < numberOfOutputs(); ++o) {
    for (unsigned i = 0; i < destination->numberOfInputs(); ++i) {
      number_of_disconnections += DisconnectFromOutputIfConnected(o, *destination, i);
    }
  }
  CHECK(number_of_disconnections > 0) << "number_of_disconnections > 0";
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect(AudioNode* destination, unsigned output_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(context() == destination->context()) << "context() == destination->context()";
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  unsigned number_of_disconnections = 0;
  for (unsigned i = 0; i < destination->numberOfInputs(); ++i) {
    number_of_disconnections += DisconnectFromOutputIfConnected(output_index, *destination, i);
  }
  CHECK(number_of_disconnections > 0) << "number_of_disconnections > 0";
  Handler().UpdatePullStatusIfNeeded();
}

void AudioNode::disconnect(AudioNode* destination, unsigned output_index, unsigned input_index) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(context() == destination->context()) << "context() == destination->context()";
  CHECK(output_index < numberOfOutputs()) << "output_index < numberOfOutputs()";
  CHECK(input_index < destination->Handler().NumberOfInputs())
      << "input_index < destination->Handler().NumberOfInputs()";
  CHECK(DisconnectFromOutputIfConnected(output_index, *destination, input_index))
      << "DisconnectFromOutputIfConnected(output_index, *destination, input_index)";
  Handler().UpdatePullStatusIfNeeded();
}

}  // namespace blink
