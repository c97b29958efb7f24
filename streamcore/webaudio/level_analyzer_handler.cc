// Copyright Orvo Studio authors.
#include "streamcore/webaudio/level_analyzer_handler.h"

#include <algorithm>

#include "base/check.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink {

LevelAnalyzerHandler::LevelAnalyzerHandler(AudioNode& node) : AudioHandler(kNodeTypeLevelAnalyzer, node) {
  // What the meters read before the first quantum: maximum 0 dB, the rest
  // at the floor, time stamp 0.
  streamcore::LoudnessInfo initial;
  initial.left.maximum_level = 0;
  initial.right.maximum_level = 0;
  loudness_info_.store(initial);
  AddInput();
  AddOutput(2);
  // The one context kind with a destination that starts is AudioContext.
  observed_destination_ = static_cast<AudioContext*>(Context())->ObserveStartUnlessPulling(this);
  if (!observed_destination_) {
    Initialize();
  }
}

LevelAnalyzerHandler::~LevelAnalyzerHandler() {
  if (observed_destination_) {
    observed_destination_->RemoveObserver(this);
  }
}

// static
scoped_refptr<LevelAnalyzerHandler> LevelAnalyzerHandler::Create(AudioNode& node) {
  return base::WrapRefCounted(new LevelAnalyzerHandler(node));
}

void LevelAnalyzerHandler::OnStarted() {
  if (!IsInitialized()) {
    Initialize();
  }
}

void LevelAnalyzerHandler::Initialize() {
  const media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                      media::ChannelLayoutConfig::Stereo(), static_cast<int>(ContextSampleRate()),
                                      128);
  analyzer_ = streamcore::AudioLevelAnalyzer::Create(params);
  AudioHandler::Initialize();
}

void LevelAnalyzerHandler::PullInputs(uint32_t frames_to_process) {
  Input(0).Pull(Output(0).Bus(), frames_to_process);
}

void LevelAnalyzerHandler::Process(uint32_t frames_to_process) {
  TRACE_EVENT2("disabled-by-default-webaudio.audionode", "LevelAnalyzerHandler::Process", "this",
               reinterpret_cast<uintptr_t>(this), "frames_to_process", frames_to_process);
  AudioBus* output = Output(0).Bus();
  if (!IsInitialized()) {
    output->Zero();
    return;
  }
  if (!bypass()) {
    // Reads the output bus: the current input when it was rendered in place,
    // else the copy of the previous quantum.
    std::unique_ptr<media::AudioBus> wrapped = media::AudioBus::CreateWrapper(2);
    wrapped->set_frames(static_cast<int>(frames_to_process));
    for (unsigned c = 0; c < 2 && c < output->NumberOfChannels(); ++c) {
      wrapped->SetChannelData(static_cast<int>(c), output->Channel(c)->MutableData());
    }
    if (output->NumberOfChannels() < 2) {
      wrapped->SetChannelData(1, output->Channel(0)->MutableData());
    }
    CHECK(wrapped->frames() == static_cast<int>(frames_to_process))
        << "wrapped_audio_bus->frames() == base::checked_cast<int>(frames_to_process)";
    streamcore::LoudnessInfo info = analyzer_->ProcessFrames(wrapped.get());
    info.time_stamp = base::TimeTicks::Now();
    loudness_info_.store(info);
    const double peak = std::max(info.left.window_peak, info.right.window_peak);
    if (peak > max_peak_.load(std::memory_order_relaxed)) {
      max_peak_.store(peak, std::memory_order_relaxed);
    }
  }
  PassInputThrough();
}

}  // namespace blink
