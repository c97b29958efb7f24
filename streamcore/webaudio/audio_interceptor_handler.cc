// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_interceptor_handler.h"

#include <cstring>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "media/base/audio_bus.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

// Re-delivers the tap's buffers, without copying, to its own observers (the
// encoders' frame sinks). Observes the handler from the creating (main)
// thread; a sink that outlives its handler receives nothing more.
class AudioInterceptorHandler::CapturebleAudioSinkImpl final : public streamcore::CapturebleAudioSink,
                                                              public AudioInterceptorHandler::Observer {
 public:
  CapturebleAudioSinkImpl()
      : observers_(base::MakeRefCounted<streamcore::ObserverListThreadSafe<streamcore::CapturebleAudioSink::Observer>>()) {}

  void AddObserver(streamcore::CapturebleAudioSink::Observer* observer) override { observers_->AddObserver(observer); }
  void RemoveObserver(streamcore::CapturebleAudioSink::Observer* observer) override {
    observers_->RemoveObserver(observer);
  }
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) override {
    observers_->Notify(FROM_HERE,
                       base::BindRepeating(
                           [](const std::shared_ptr<const media::AudioBus>& bus,
                              streamcore::CapturebleAudioSink::Observer* observer) { observer->OnMoreAudioData(bus); },
                           std::move(bus)));
  }

 private:
  ~CapturebleAudioSinkImpl() override = default;
  scoped_refptr<streamcore::ObserverListThreadSafe<streamcore::CapturebleAudioSink::Observer>> observers_;
};

// static
scoped_refptr<AudioInterceptorHandler> AudioInterceptorHandler::Create(AudioNode& node,
                                                                       scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                                       scoped_refptr<streamcore::SttCaptureGate> gate) {
  scoped_refptr<AudioInterceptorHandler> handler =
      base::WrapRefCounted(new AudioInterceptorHandler(node, std::move(pipe), std::move(gate)));
  DeferredTaskHandler::GraphAutoLocker locker(handler->GetDeferredTaskHandler());
  handler->UpdatePullStatusIfNeeded();
  return handler;
}

AudioInterceptorHandler::AudioInterceptorHandler(AudioNode& node,
                                                 scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                 scoped_refptr<streamcore::SttCaptureGate> gate)
    : AudioBasicInspectorHandler(kNodeTypeAudioInterceptor, node),
      observers_(base::MakeRefCounted<streamcore::ObserverListThreadSafe<Observer>>()),
      realtime_capture_pipe_(std::move(pipe)),
      realtime_capture_gate_(std::move(gate)) {
  CHECK((realtime_capture_pipe_ != nullptr) == (realtime_capture_gate_ != nullptr))
      << "realtime_capture_pipe_ != nullptr == realtime_capture_gate_ != nullptr";
  AddOutput(2);
  audio_sink_ = base::MakeRefCounted<CapturebleAudioSinkImpl>();
  CHECK(!observers_->HasObserver(audio_sink_.get())) << "!IsObservingSource(source)";
  observers_->AddObserver(audio_sink_.get());
  Initialize();
}

AudioInterceptorHandler::~AudioInterceptorHandler() {
  observers_->RemoveObserver(audio_sink_.get());
}

void AudioInterceptorHandler::AddObserver(Observer* observer) {
  observers_->AddObserver(observer);
}

void AudioInterceptorHandler::RemoveObserver(Observer* observer) {
  observers_->RemoveObserver(observer);
}

scoped_refptr<streamcore::CapturebleAudioSink> AudioInterceptorHandler::GetAudioSink() {
  return audio_sink_;
}

void AudioInterceptorHandler::CheckNumberOfChannelsForInput(AudioNodeInput* input) {
  // The output keeps its two channels: subscribers expect stereo.
  AudioHandler::CheckNumberOfChannelsForInput(input);
  UpdatePullStatusIfNeeded();
}

void AudioInterceptorHandler::UpdatePullStatusIfNeeded() {
  SetNeedAutomaticPull(!Output(0).IsConnected());
}

void AudioInterceptorHandler::Process(uint32_t frames_to_process) {
  if (realtime_capture_gate_ && !realtime_capture_gate_->is_open()) {
    return;
  }
  AudioBus* output_bus = Output(0).Bus();
  if (IsInitialized() && Input(0).NumberOfRenderingConnections() > 0) {
    AudioBus* input_bus = Input(0).Bus();
    CHECK(input_bus->length() == frames_to_process) << "input_bus->length() == frames_to_process";
    output_bus->CopyFrom(*input_bus, AudioBus::kSpeakers);
  } else {
    output_bus->Zero();
  }

  if (realtime_capture_pipe_) {
    if (!capture_start_time_) {
      capture_start_time_ = base::TimeTicks::Now();
    }
    const double rate = ContextSampleRate();
    const double offset_us = rate > 0 ? frames_captured_ / rate * 1e6 : 0;
    const base::TimeTicks timestamp = *capture_start_time_ + base::Microseconds(static_cast<int64_t>(offset_us));
    const float* left = output_bus->Channel(0)->Data();
    const float* right = output_bus->NumberOfChannels() >= 2 ? output_bus->Channel(1)->Data() : nullptr;
    realtime_capture_pipe_->TryWrite(left, right, static_cast<int>(frames_to_process), timestamp,
                                     *realtime_capture_gate_);
    frames_captured_ += frames_to_process;
    return;
  }

  auto bus = media::AudioBus::Create(static_cast<int>(output_bus->NumberOfChannels()),
                                     static_cast<int>(frames_to_process));
  for (unsigned c = 0; c < output_bus->NumberOfChannels(); ++c) {
    std::memcpy(bus->channel(static_cast<int>(c)), output_bus->Channel(c)->Data(),
                sizeof(float) * frames_to_process);
  }
  std::shared_ptr<const media::AudioBus> shared(std::move(bus));
  observers_->Notify(FROM_HERE, base::BindRepeating(
                                    [](const std::shared_ptr<const media::AudioBus>& bus, Observer* observer) {
                                      observer->OnMoreAudioData(bus);
                                    },
                                    std::move(shared)));
}

}  // namespace blink
