// Copyright Orvo Studio authors.
//
// orvo-audio-probe: runs the audio engine alone, without the application,
// and prints what it measured, one "key: value" line each.
//
//   orvo-audio-probe clock --sink=silent|default|<sink name>
//       [--frames-per-buffer=480] [--sample-rate=48000] [--pumps=1000]
//       [--sine=<Hz>] [--stall-at=<pump> --stall-ms=<ms>]
//     Drives the render clock with a renderer of its own (a sine when asked,
//     else silence) and reports every pump's lateness against its deadline.
//   orvo-audio-probe graph [--nodes=64] [--quanta=375] [--sink=...]
//     A fan-out graph with feedback; checks every node processed once a quantum.
//   orvo-audio-probe context [--device-rate=48000] [--quanta=375] [--v=3]
//     A context's life with its verbose lines; currentTime after the quanta.
//   orvo-audio-probe tap [--quanta=3750]
//     Two observers of one tap; counts and compares their buffers.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "base/synchronization/waitable_event.h"
#include "base/time/time.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"
#include "streamcore/webaudio/platform/audio/timer_based_web_audio_device.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"
#include "tests/tools/orvo-audio-probe/probe_modes.h"

namespace orvo_audio_probe {

namespace {

// Stands in for the destination: records when each pump rendered, and
// optionally stalls one pump.
class ClockRenderer : public media::AudioRendererSink::RenderCallback {
 public:
  ClockRenderer(int pumps, double sine_hz, int sample_rate, int stall_at, base::TimeDelta stall)
      : pumps_(pumps), sine_hz_(sine_hz), sample_rate_(sample_rate), stall_at_(stall_at), stall_(stall) {
    times_.reserve(pumps);
  }

  int Render(base::TimeDelta, base::TimeTicks, const media::AudioGlitchInfo&, media::AudioBus* dest) override {
    const int index = static_cast<int>(times_.size());
    if (index >= pumps_) {
      dest->Zero();
      return dest->frames();
    }
    times_.push_back(base::TimeTicks::Now());
    for (int i = 0; i < dest->frames(); ++i, ++frame_) {
      const float v = sine_hz_ > 0
                          ? static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * sine_hz_ * frame_ / sample_rate_))
                          : 0.0f;
      for (int c = 0; c < dest->channels(); ++c) {
        dest->channel(c)[i] = v;
      }
    }
    if (index == stall_at_) {
      std::this_thread::sleep_for(std::chrono::microseconds(stall_.InMicroseconds()));
    }
    if (index + 1 == pumps_) {
      done_.Signal();
    }
    return dest->frames();
  }
  void OnRenderError() override {}

  void WaitUntilDone() { done_.Wait(); }
  const std::vector<base::TimeTicks>& times() const { return times_; }

 private:
  const int pumps_;
  const double sine_hz_;
  const int sample_rate_;
  const int stall_at_;
  const base::TimeDelta stall_;
  int64_t frame_ = 0;
  std::vector<base::TimeTicks> times_;
  base::WaitableEvent done_;
};

int IntSwitch(const base::CommandLine& command_line, const char* name, int fallback) {
  int value = fallback;
  if (command_line.HasSwitch(name) && !base::StringToInt(command_line.GetSwitchValueASCII(name), &value)) {
    fprintf(stderr, "--%s takes a whole number\n", name);
    exit(2);
  }
  return value;
}

}  // namespace

blink::WebAudioSinkDescriptor SinkFromSwitch(const std::string& sink) {
  if (sink.empty() || sink == "silent") {
    return blink::WebAudioSinkDescriptor::Silent();
  }
  return blink::WebAudioSinkDescriptor::Audible(sink == "default" ? std::string() : sink);
}

int RunClock(const base::CommandLine& command_line) {
  const int frames_per_buffer = IntSwitch(command_line, "frames-per-buffer", 480);
  const int sample_rate = IntSwitch(command_line, "sample-rate", 48000);
  const int pumps = IntSwitch(command_line, "pumps", 1000);
  const int sine = IntSwitch(command_line, "sine", 0);
  const int stall_at = IntSwitch(command_line, "stall-at", -1);
  const int stall_ms = IntSwitch(command_line, "stall-ms", 35);
  const media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                      media::ChannelLayoutConfig::Stereo(), sample_rate, frames_per_buffer);
  if (!params.IsValid() || pumps < 1) {
    fprintf(stderr, "invalid clock parameters: %s, pumps %d\n", params.AsHumanReadableString().c_str(), pumps);
    return 2;
  }
  ClockRenderer renderer(pumps, sine, sample_rate, stall_at, base::Milliseconds(stall_ms));
  std::unique_ptr<blink::TimerBasedWebAudioDevice> device =
      blink::CreateAudioOutputDevice(SinkFromSwitch(command_line.GetSwitchValueASCII("sink")), params, &renderer);
  printf("output device: %s\n", device->has_output_device() ? "yes" : "no");
  fflush(stdout);
  // The run's start (taken on the render thread inside Start()) is no
  // earlier than this, so a pump before this + k buffers is surely early.
  const base::TimeTicks before_start = base::TimeTicks::Now();
  device->Start();
  renderer.WaitUntilDone();
  device->Stop();
  device.reset();

  // Lateness of each pump against the deadline of a run that started with
  // the first pump (which runs at once, a little after the run's start).
  const std::vector<base::TimeTicks>& times = renderer.times();
  const base::TimeTicks start = times.front();
  int early = 0;
  int back_to_back_after_stall = 0;
  base::TimeDelta max_lateness;
  base::TimeDelta max_lateness_outside_stall;
  const base::TimeDelta buffer = params.GetBufferDuration();
  for (int k = 0; k < pumps; ++k) {
    const base::TimeTicks deadline = blink::TimerBasedWebAudioDevice::BroadcastAudioPump::Deadline(start, k, params);
    const base::TimeDelta lateness = times[k] - deadline;
    if (times[k] < blink::TimerBasedWebAudioDevice::BroadcastAudioPump::Deadline(before_start, k, params)) {
      ++early;
    }
    max_lateness = std::max(max_lateness, lateness);
    const bool after_stall = stall_at >= 0 && k > stall_at && k <= stall_at + stall_ms * 1000 / buffer.InMicroseconds() + 1;
    if (!after_stall && k != stall_at) {
      max_lateness_outside_stall = std::max(max_lateness_outside_stall, lateness);
    }
    // A pump that ran within half a buffer of the previous one ran back to back.
    if (stall_at >= 0 && k > stall_at && k <= stall_at + 10 && times[k] - times[k - 1] < buffer / 2) {
      ++back_to_back_after_stall;
    }
  }
  std::vector<double> lateness_ms;
  for (int k = 0; k < pumps; ++k) {
    if (stall_at < 0 || k < stall_at || k > stall_at + 10) {
      lateness_ms.push_back(
          (times[k] - blink::TimerBasedWebAudioDevice::BroadcastAudioPump::Deadline(start, k, params))
              .InMillisecondsF());
    }
  }
  std::sort(lateness_ms.begin(), lateness_ms.end());
  const base::TimeDelta elapsed = times.back() - start + buffer;
  printf("pumps: %zu\n", times.size());
  printf("elapsed seconds: %.4f\n", elapsed.InSecondsF());
  printf("early pumps: %d\n", early);
  printf("max lateness ms: %.3f\n", max_lateness.InMillisecondsF());
  printf("max lateness outside stall ms: %.3f\n", max_lateness_outside_stall.InMillisecondsF());
  printf("lateness p50 ms: %.3f\n", lateness_ms[lateness_ms.size() / 2]);
  printf("lateness p99 ms: %.3f\n", lateness_ms[lateness_ms.size() * 99 / 100]);
  if (stall_at >= 0) {
    printf("back-to-back pumps after stall: %d\n", back_to_back_after_stall);
    const int resumed = stall_at + back_to_back_after_stall + 1;
    if (resumed < pumps) {
      printf("pace resumed at pump: %d (lateness ms %.3f)\n", resumed,
             (times[resumed] - blink::TimerBasedWebAudioDevice::BroadcastAudioPump::Deadline(start, resumed, params))
                 .InMillisecondsF());
    }
  }
  return 0;
}

}  // namespace orvo_audio_probe

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  logging::LoggingSettings settings;
  settings.logging_dest = logging::LOG_TO_SYSTEM_DEBUG_LOG;
  logging::InitLogging(settings);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  const std::vector<std::string> args = command_line.GetArgs();
  if (args.empty()) {
    fprintf(stderr, "usage: orvo-audio-probe clock|graph|context|tap|capture [--switches]\n");
    return 2;
  }
  return orvo_audio_probe::RunMode(args[0], command_line);
}
