// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_destination.h"

#include <atomic>

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"
#include "base/test/scoped_log_capture.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {
namespace {

// Counts quanta and signals after `wanted`.
class QuantumCounter : public AudioIOCallback {
 public:
  explicit QuantumCounter(int wanted) : wanted_(wanted) {}
  void Render(AudioBus* bus, uint32_t frames, const AudioIOPosition& position, const AudioCallbackMetric& metric,
              base::TimeDelta, const media::AudioGlitchInfo&) override {
    EXPECT_EQ(frames, 128u);
    EXPECT_EQ(bus->length(), 128u);
    EXPECT_GE(position.position, 0.0);
    EXPECT_GE(metric.number_of_render_calls, 1u);
    bus->Zero();
    if (++quanta_ == wanted_) {
      done_.Signal();
    }
  }
  void OnRenderError() override {}
  std::atomic<int> quanta_{0};
  base::WaitableEvent done_;

 private:
  const int wanted_;
};

media::AudioParameters DeviceParams(int rate, int frames) {
  return media::AudioParameters(media::AudioParameters::AUDIO_FAKE, media::ChannelLayoutConfig::Stereo(), rate,
                                frames);
}

TEST(AudioDestinationTest, SameRatesRenderQuantaWithoutResampling) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  log.SetMinLogLevel(-3);
  QuantumCounter counter(40);
  scoped_refptr<AudioDestination> destination =
      AudioDestination::Create(counter, WebAudioSinkDescriptor::Silent(), DeviceParams(48000, 480),
                               WebAudioLatencyHint(), 48000.0f, 128);
  EXPECT_EQ(destination->CallbackBufferSize(), 480u);
  EXPECT_EQ(destination->GetPlatformBufferDuration(), base::Milliseconds(10));
  EXPECT_TRUE(log.Contains("AudioDestination({output_channels=2})"));
  EXPECT_TRUE(log.Contains("AudioDestination => (device callback buffer size=480 frames)"));
  EXPECT_TRUE(log.Contains("AudioDestination => (device sample rate=48000 Hz)"));
  EXPECT_TRUE(log.Contains("AudioDestination => (no resampling: context sample rate set to 48000 Hz)"));
  destination->Start();
  EXPECT_TRUE(destination->IsPlaying());
  counter.done_.Wait();
  destination->Pause();
  destination->Pause();  // Paused already: nothing changes.
  EXPECT_FALSE(destination->IsPlaying());
  destination->Stop();
  destination->Resume();  // Stopped: a resume does nothing.
  EXPECT_FALSE(destination->IsPlaying());
  destination.reset();
  EXPECT_EQ(log.CountContaining("RequestRender => (rendering is now alive)"), 1u);
}

TEST(AudioDestinationTest, DifferentDeviceRateResamples) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  log.SetMinLogLevel(-3);
  QuantumCounter counter(100);
  scoped_refptr<AudioDestination> destination =
      AudioDestination::Create(counter, WebAudioSinkDescriptor::Silent(), DeviceParams(44100, 441),
                               WebAudioLatencyHint(), 48000.0f, 128);
  EXPECT_TRUE(log.Contains("AudioDestination => (resampling from 48000 Hz to 44100 Hz)"));
  EXPECT_EQ(destination->SampleRate(), 48000.0f);
  destination->Start();
  counter.done_.Wait();
  destination.reset();
}

TEST(AudioDestinationTest, ReplacingADestinationJustStartedStopsItsDeviceCleanly) {
  // A start pumps at once on the device's thread, so a destination replaced
  // right after its start (as a new sink replaces it) is often released
  // while that first pump runs, which must find the destination whole until
  // the thread is joined.
  QuantumCounter counter(0);
  scoped_refptr<AudioDestination> destination;
  for (int i = 0; i < 300; ++i) {
    scoped_refptr<AudioDestination> replacement =
        AudioDestination::Create(counter, WebAudioSinkDescriptor::Silent(), DeviceParams(48000, 480),
                                 WebAudioLatencyHint(), 48000.0f, 128);
    if (destination) {
      destination->Stop();
    }
    destination = std::move(replacement);
    destination->Start();
  }
  destination.reset();
}

}  // namespace
}  // namespace blink
