// Copyright Orvo Studio authors.
#include "streamcore/webaudio/channel_merger_handler.h"

#include "base/check.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

ChannelMergerHandler::ChannelMergerHandler(AudioNode& node, unsigned number_of_inputs)
    : AudioHandler(kNodeTypeChannelMerger, node) {
  CHECK(number_of_inputs && number_of_inputs <= BaseAudioContext::MaxNumberOfChannels())
      << "number_of_inputs && number_of_inputs <= BaseAudioContext::MaxNumberOfChannels()";
  AudioHandler::SetChannelCount(1);
  SetInternalChannelCountMode(ChannelCountMode::kExplicit);
  for (unsigned i = 0; i < number_of_inputs; ++i) {
    AddInput();
  }
  AddOutput(number_of_inputs);
  Initialize();
  // Until something is connected the node produces the one silent channel
  // of a disabled output.
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  DisableOutputs();
}

// static
scoped_refptr<ChannelMergerHandler> ChannelMergerHandler::Create(AudioNode& node, unsigned number_of_inputs) {
  return base::WrapRefCounted(new ChannelMergerHandler(node, number_of_inputs));
}

void ChannelMergerHandler::Process(uint32_t) {
  AudioBus* output = Output(0).Bus();
  for (unsigned i = 0; i < NumberOfInputs() && i < output->NumberOfChannels(); ++i) {
    AudioNodeInput& input = Input(i);
    AudioChannel* out = output->Channel(i);
    if (input.NumberOfRenderingConnections() > 0) {
      out->CopyFrom(input.Bus()->Channel(0));
    } else if (!out->IsSilent()) {
      out->Zero();
    }
  }
}

void ChannelMergerHandler::SetChannelCount(unsigned channel_count) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(channel_count == 1) << "channel_count == 1";
}

void ChannelMergerHandler::SetChannelCountMode(ChannelCountMode mode) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(mode == ChannelCountMode::kExplicit) << "mode == ChannelCountMode::kExplicit";
}

}  // namespace blink
