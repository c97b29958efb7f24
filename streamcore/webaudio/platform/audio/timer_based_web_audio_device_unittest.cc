// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/timer_based_web_audio_device.h"

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"
#include "media/base/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_output_device.h"

namespace blink {
namespace {

const media::AudioParameters kParams(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                     media::ChannelLayoutConfig::Stereo(),
                                     48000,
                                     480);

// Counts renders and signals after `wanted` of them.
class CountingRenderer : public media::AudioRendererSink::RenderCallback {
 public:
  explicit CountingRenderer(int wanted) : wanted_(wanted) {}
  int Render(base::TimeDelta delay, base::TimeTicks, const media::AudioGlitchInfo&, media::AudioBus* dest) override {
    EXPECT_EQ(delay, base::TimeDelta());  // The timer always passes a zero delay.
    EXPECT_EQ(dest->frames(), 480);
    if (++count_ == wanted_) {
      done_.Signal();
    }
    return dest->frames();
  }
  void OnRenderError() override {}
  base::WaitableEvent done_;

 private:
  const int wanted_;
  std::atomic<int> count_{0};
};

TEST(TimerBasedWebAudioDeviceTest, DeadlinesComeFromTheStartAndTheCount) {
  const base::TimeTicks start = base::TimeTicks() + base::Seconds(100);
  using Pump = TimerBasedWebAudioDevice::BroadcastAudioPump;
  EXPECT_EQ(Pump::Deadline(start, 0, kParams), start);
  EXPECT_EQ(Pump::Deadline(start, 1, kParams), start + base::Milliseconds(10));
  EXPECT_EQ(Pump::Deadline(start, 360000, kParams), start + base::Hours(1));
  // 441 frames at 44100 Hz are 10 ms exactly; 1 frame truncates to 22 µs, but
  // pump k is never off by more than a microsecond: no rounding accumulates.
  const media::AudioParameters odd(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                   media::ChannelLayoutConfig::Stereo(), 44100, 1);
  EXPECT_EQ(Pump::Deadline(start, 44100 * 60, odd), start + base::Minutes(1));
}

TEST(TimerBasedWebAudioDeviceTest, SilentSinkPumpsWithoutAnOutputDevice) {
  CountingRenderer renderer(20);
  std::unique_ptr<TimerBasedWebAudioDevice> device =
      CreateAudioOutputDevice(WebAudioSinkDescriptor::Silent(), kParams, &renderer);
  EXPECT_FALSE(device->has_output_device());
  EXPECT_EQ(device->FramesPerBuffer(), 480);
  EXPECT_EQ(device->SampleRate(), 48000);
  device->Start();
  renderer.done_.Wait();
  // Stop, then a new run.
  device->Stop();
  CountingRenderer second(5);
  device.reset();
  std::unique_ptr<TimerBasedWebAudioDevice> again =
      CreateAudioOutputDevice(WebAudioSinkDescriptor::Silent(), kParams, &second);
  again->Start();
  again->Stop();
  again->Start();
  second.done_.Wait();
}

TEST(TimerBasedWebAudioDeviceTest, FirstStreamCallbackSilencesItsBuffer) {
  CountingRenderer renderer(1);
  TimerBasedWebAudioDevice device(kParams, &renderer);
  auto buffer = media::AudioBus::Create(2, 480);
  buffer->channel(0)[0] = 0.75f;  // Stale content of the stream's buffer.
  EXPECT_EQ(device.Render(base::TimeDelta(), base::TimeTicks::Now(), {}, buffer.get()), 0);
  EXPECT_TRUE(buffer->AreFramesZero());
  // Later callbacks pull from the FIFO, silence while nothing was pushed.
  buffer->channel(1)[5] = 0.5f;
  EXPECT_EQ(device.Render(base::TimeDelta(), base::TimeTicks::Now(), {}, buffer.get()), 480);
  EXPECT_TRUE(buffer->AreFramesZero());
}

TEST(TimerBasedWebAudioDeviceDeathTest, OutputDeviceOnlyWhileThePumpIsStopped) {
  CountingRenderer renderer(1);
  TimerBasedWebAudioDevice device(kParams, &renderer);
  device.Initialize();
  EXPECT_DEATH(device.SetOutputDevice(nullptr), "!pump_->IsRunning\\(\\)");
}

}  // namespace
}  // namespace blink
