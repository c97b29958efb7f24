// Copyright Orvo Studio authors.
#include "streamcore/webaudio/channel_splitter_handler.h"

#include "base/check.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

ChannelSplitterHandler::ChannelSplitterHandler(AudioNode& node, unsigned number_of_outputs)
    : AudioHandler(kNodeTypeChannelSplitter, node) {
  CHECK(number_of_outputs && number_of_outputs <= BaseAudioContext::MaxNumberOfChannels())
      << "number_of_outputs && number_of_outputs <= BaseAudioContext::MaxNumberOfChannels()";
  AudioHandler::SetChannelCount(number_of_outputs);
  SetInternalChannelCountMode(ChannelCountMode::kExplicit);
  SetInternalChannelInterpretation(AudioBus::kDiscrete);
  AddInput();
  for (unsigned i = 0; i < number_of_outputs; ++i) {
    AddOutput(1);
  }
  Initialize();
}

// static
scoped_refptr<ChannelSplitterHandler> ChannelSplitterHandler::Create(AudioNode& node, unsigned number_of_outputs) {
  return base::WrapRefCounted(new ChannelSplitterHandler(node, number_of_outputs));
}

void ChannelSplitterHandler::Process(uint32_t) {
  AudioBus* source = Input(0).Bus();
  const unsigned source_channels = source->NumberOfChannels();
  for (unsigned i = 0; i < NumberOfOutputs(); ++i) {
    AudioNodeOutput& output = Output(i);
    if (i < source_channels) {
      output.Bus()->Channel(0)->CopyFrom(source->Channel(i));
    } else if (output.RenderingFanOutCount() > 0) {
      output.Bus()->Zero();
    }
  }
}

void ChannelSplitterHandler::SetChannelCount(unsigned channel_count) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(channel_count == NumberOfOutputs()) << "channel_count == NumberOfOutputs()";
}

void ChannelSplitterHandler::SetChannelCountMode(ChannelCountMode mode) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(mode == ChannelCountMode::kExplicit) << "mode == ChannelCountMode::kExplicit";
}

void ChannelSplitterHandler::SetChannelInterpretation(AudioBus::ChannelInterpretation interpretation) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(interpretation == AudioBus::kDiscrete) << "mode == ChannelInterpretation::kDiscrete";
}

}  // namespace blink
