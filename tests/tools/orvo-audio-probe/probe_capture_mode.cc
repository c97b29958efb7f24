// Copyright Orvo Studio authors.
//
// The probe's capture mode: a WAV file pushed as captured 10 ms blocks into a
// stream source node (gain and delay from switches), tapped, and written out.
//
//   orvo-audio-probe capture --input-wav=tone.wav --realtime --gain=0.5
//       --delay-ms=250 --tap-wav=out.wav [--pre-start-blocks=3]
//
// --realtime paces the blocks at the capture rate from a thread of their own;
// without it every block is pushed at once (so a full queue drops blocks).
// Blocks pushed before the context starts show as dropped.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/test/task_environment.h"
#include "media/base/audio_bus.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/audio_stream_source_handler.h"
#include "streamcore/webaudio/audio_stream_source_node.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "tests/tools/orvo-audio-probe/probe_modes.h"
#include "tests/tools/orvo-audio-probe/wav_file.h"

namespace orvo_audio_probe {
namespace {

// Collects a tap's buffers on the main thread until it has `wanted` frames.
class TapRecorder : public streamcore::CapturebleAudioSink::Observer {
 public:
  TapRecorder(size_t wanted, base::OnceClosure done) : wanted_(wanted), done_(std::move(done)) {}
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) override {
    if (frames_ >= wanted_) {
      return;
    }
    if (channels_.empty()) {
      channels_.resize(bus->channels());
    }
    for (int c = 0; c < bus->channels() && c < static_cast<int>(channels_.size()); ++c) {
      channels_[c].insert(channels_[c].end(), bus->channel(c), bus->channel(c) + bus->frames());
    }
    frames_ += bus->frames();
    if (frames_ >= wanted_ && done_) {
      std::move(done_).Run();
    }
  }
  std::vector<std::vector<float>>& channels() { return channels_; }

 private:
  const size_t wanted_;
  base::OnceClosure done_;
  size_t frames_ = 0;
  std::vector<std::vector<float>> channels_;
};

double DoubleValue(const base::CommandLine& command_line, const char* name, double fallback) {
  double value = fallback;
  if (command_line.HasSwitch(name)) {
    base::StringToDouble(command_line.GetSwitchValueASCII(name), &value);
  }
  return value;
}

std::unique_ptr<media::AudioBus> Block(const WavAudio& audio, size_t start, int frames) {
  std::unique_ptr<media::AudioBus> block = media::AudioBus::Create(static_cast<int>(audio.channels.size()), frames);
  for (size_t c = 0; c < audio.channels.size(); ++c) {
    for (int i = 0; i < frames; ++i) {
      const size_t at = start + i;
      block->channel(static_cast<int>(c))[i] = at < audio.channels[c].size() ? audio.channels[c][at] : 0.0f;
    }
  }
  return block;
}

}  // namespace

int RunCapture(const base::CommandLine& command_line) {
  std::string error;
  std::optional<WavAudio> input = ReadWav(command_line.GetSwitchValueASCII("input-wav"), &error);
  if (!input) {
    fprintf(stderr, "cannot read --input-wav: %s\n", error.c_str());
    return 1;
  }
  if (input->sample_rate < 3000 || input->channels.size() > 2) {
    fprintf(stderr, "--input-wav must be mono or stereo at 3000 Hz or more\n");
    return 1;
  }
  const std::string tap_path = command_line.GetSwitchValueASCII("tap-wav");
  const double gain = DoubleValue(command_line, "gain", 1.0);
  const double delay_ms = DoubleValue(command_line, "delay-ms", 0);
  const int pre_start_blocks = static_cast<int>(DoubleValue(command_line, "pre-start-blocks", 3));
  const bool realtime = command_line.HasSwitch("realtime");

  base::test::TaskEnvironment task_environment;
  blink::AudioContextOptions options;
  options.sample_rate = 48000;
  std::unique_ptr<blink::AudioContext> context = blink::AudioContext::Create(options);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      SinkFromSwitch(command_line.GetSwitchValueASCII("sink")),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             48000, 480));
  const int block_frames = input->sample_rate / 100;
  const media::AudioParameters captured(
      media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
      input->channels.size() == 1 ? media::ChannelLayoutConfig::Mono() : media::ChannelLayoutConfig::Stereo(),
      input->sample_rate, block_frames);
  std::unique_ptr<blink::AudioStreamSourceNode> source =
      context->createAudioStreamSource(captured, media::ChannelLayoutConfig::Stereo());
  source->gain()->setValue(static_cast<float>(gain));
  source->SetDelay(base::Microseconds(static_cast<int64_t>(delay_ms * 1000)));
  std::unique_ptr<blink::AudioInterceptorNode> tap = context->createAudioInterceptorNode(nullptr, nullptr);
  source->connect(tap.get());

  const size_t input_frames = input->channels[0].size();
  // The whole input at the context's rate, its delay, and 200 ms for the
  // queue's start-up.
  const size_t wanted = static_cast<size_t>((input_frames * 48000.0 / input->sample_rate) +
                                            delay_ms * 48 + 48000 * 0.2);
  const size_t blocks = (wanted * input->sample_rate / 48000 + block_frames - 1) / block_frames;
  base::RunLoop run_loop;
  // Recorded from the context's start: room for the frames before capture.
  TapRecorder recorder(wanted + 48000, run_loop.QuitClosure());
  scoped_refptr<streamcore::CapturebleAudioSink> sink = tap->GetAudioInterceptorHandler().GetAudioSink();
  sink->AddObserver(&recorder);

  streamcore::CapturedAudioReceiver& receiver = source->GetCapturedAudioReceiver();
  for (int b = 0; b < pre_start_blocks; ++b) {
    receiver.OnCapturedAudio(*Block(*input, 0, block_frames), base::TimeTicks::Now());
  }
  context->Initialize();
  // The tap holds every quantum from the context's first on; the written file
  // starts at the frame the render clock had reached when capture began, so
  // its frames count from the first captured block.
  std::atomic<uint64_t> capture_start_frame{0};
  std::thread capture([&] {
    // Capture begins once the clock runs, so that frames and wall time agree.
    while (context->CurrentSampleFrame() == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    capture_start_frame = context->CurrentSampleFrame();
    const auto start = std::chrono::steady_clock::now();
    for (size_t b = 0; b < blocks; ++b) {
      if (realtime) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * b));
      }
      receiver.OnCapturedAudio(*Block(*input, b * block_frames, block_frames), base::TimeTicks::Now());
    }
  });
  run_loop.Run();
  capture.join();
  context->Uninitialize();
  sink->RemoveObserver(&recorder);

  for (std::vector<float>& channel : recorder.channels()) {
    channel.erase(channel.begin(), channel.begin() + std::min<size_t>(capture_start_frame, channel.size()));
  }
  const blink::WebAudioMediaStreamAudioSink& queue = source->GetAudioStreamSourceHandler().sink();
  size_t first_non_silent = recorder.channels().empty() ? 0 : recorder.channels()[0].size();
  float peak = 0;
  for (const std::vector<float>& channel : recorder.channels()) {
    for (size_t i = 0; i < channel.size(); ++i) {
      if (std::fabs(channel[i]) > 1e-4f) {
        first_non_silent = std::min(first_non_silent, i);
      }
      peak = std::max(peak, std::fabs(channel[i]));
    }
  }
  printf("pushed blocks: %zu\n", blocks + pre_start_blocks);
  printf("dropped blocks: %lld\n", static_cast<long long>(queue.dropped_blocks()));
  printf("padded requests: %lld\n", static_cast<long long>(queue.padded_requests()));
  printf("first non-silent frame: %zu\n", first_non_silent);
  printf("peak dB: %.2f\n", peak > 0 ? 20 * std::log10(peak) : -INFINITY);
  if (!tap_path.empty() && !WriteWav(tap_path, WavAudio{48000, recorder.channels()})) {
    fprintf(stderr, "cannot write --tap-wav\n");
    return 1;
  }
  return 0;
}

}  // namespace orvo_audio_probe
