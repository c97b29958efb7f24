// Copyright Orvo Studio authors.
#include "media/base/audio_converter.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "media/base/audio_fifo.h"

namespace media {
namespace {

// Delivers a running sample index on every channel (channel c adds c × 1000).
class RampInput : public AudioConverter::InputCallback {
 public:
  double ProvideInput(AudioBus* bus, uint32_t, const AudioGlitchInfo&) override {
    ++calls;
    for (int i = 0; i < bus->frames(); ++i, ++next) {
      for (int c = 0; c < bus->channels(); ++c) {
        bus->channel(c)[i] = static_cast<float>(next + 1000 * c);
      }
    }
    return volume;
  }
  int64_t next = 0;
  int calls = 0;
  double volume = 1.0;
};

// A 1 kHz sine at `rate`.
class SineInput : public AudioConverter::InputCallback {
 public:
  explicit SineInput(int rate) : rate_(rate) {}
  double ProvideInput(AudioBus* bus, uint32_t, const AudioGlitchInfo&) override {
    for (int i = 0; i < bus->frames(); ++i, ++n_) {
      const float v = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * n_ / rate_));
      for (int c = 0; c < bus->channels(); ++c) {
        bus->channel(c)[i] = v;
      }
    }
    return 1.0;
  }

 private:
  const int rate_;
  int64_t n_ = 0;
};

AudioParameters Params(ChannelLayoutConfig layout, int rate, int frames) {
  return AudioParameters(AudioParameters::AUDIO_PCM_LOW_LATENCY, layout, rate, frames);
}

TEST(AudioFifoTest, WrapsAroundInOrder) {
  AudioFifo fifo(2, 400);
  auto block = AudioBus::Create(2, 128);
  auto out = AudioBus::Create(2, 200);
  int pushed = 0, consumed = 0;
  for (int round = 0; round < 10; ++round) {
    while (fifo.frames() + 128 <= fifo.max_frames()) {
      for (int i = 0; i < 128; ++i) {
        block->channel(0)[i] = static_cast<float>(pushed++);
        block->channel(1)[i] = -block->channel(0)[i];
      }
      fifo.Push(block.get());
    }
    fifo.Consume(out.get(), 0, 200);
    for (int i = 0; i < 200; ++i, ++consumed) {
      ASSERT_EQ(out->channel(0)[i], static_cast<float>(consumed));
      ASSERT_EQ(out->channel(1)[i], -static_cast<float>(consumed));
    }
  }
  EXPECT_DEATH(fifo.Consume(out.get(), 0, fifo.frames() + 1), "frames_to_consume <= frames\\(\\)");
}

TEST(AudioConverterTest, RebuffersWithoutLosingOrRepeatingFrames) {
  RampInput input;
  AudioConverter converter(Params(ChannelLayoutConfig::Stereo(), 48000, 480),
                           Params(ChannelLayoutConfig::Stereo(), 48000, 128), /*disable_fifo=*/false);
  converter.AddInput(&input);
  converter.PrimeWithSilence();
  auto out = AudioBus::Create(2, 128);
  for (int block = 0; block < 15; ++block) {
    converter.Convert(out.get());
    for (int i = 0; i < 128; ++i) {
      ASSERT_EQ(out->channel(0)[i], static_cast<float>(block * 128 + i));
      ASSERT_EQ(out->channel(1)[i], static_cast<float>(1000 + block * 128 + i));
    }
  }
  EXPECT_EQ(input.calls, 4);  // 15 × 128 = 1920 = 4 × 480 frames.
}

TEST(AudioConverterTest, MixesChannelsAndAppliesVolume) {
  RampInput input;
  input.volume = 0.5;
  AudioConverter converter(Params(ChannelLayoutConfig::Stereo(), 48000, 128),
                           Params(ChannelLayoutConfig::Mono(), 48000, 128), false);
  converter.AddInput(&input);
  auto out = AudioBus::Create(1, 128);
  converter.Convert(out.get());
  // (i + (1000 + i)) × 0.5 (mix-down) × 0.5 (volume).
  EXPECT_FLOAT_EQ(out->channel(0)[10], (10 + 1010) * 0.25f);
  converter.RemoveInput(&input);
  EXPECT_TRUE(converter.empty());
  converter.Convert(out.get());
  EXPECT_TRUE(out->AreFramesZero());
}

TEST(AudioConverterTest, ResamplesToTheOutputRate) {
  SineInput input(44100);
  AudioConverter converter(Params(ChannelLayoutConfig::Stereo(), 44100, 441),
                           Params(ChannelLayoutConfig::Stereo(), 48000, 128), false);
  converter.AddInput(&input);
  auto out = AudioBus::Create(2, 128);
  std::vector<float> samples;
  for (int block = 0; block < 375; ++block) {  // One second.
    converter.Convert(out.get());
    samples.insert(samples.end(), out->channel(0), out->channel(0) + 128);
  }
  // Past the resampler's lead-in (half a kernel of silence), 47000 frames at
  // 48 kHz hold 979.2 periods of 1 kHz: 1958 sign changes.
  int crossings = 0;
  for (size_t i = 1001; i < samples.size(); ++i) {
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  }
  EXPECT_NEAR(crossings, 1958, 2);
}

}  // namespace
}  // namespace media
