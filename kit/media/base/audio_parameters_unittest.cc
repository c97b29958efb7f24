// Copyright Orvo Studio authors.
#include "media/base/audio_parameters.h"

#include <gtest/gtest.h>

namespace media {
namespace {

TEST(AudioParametersTest, DefaultIsInvalid) {
  AudioParameters params;
  EXPECT_FALSE(params.IsValid());
  EXPECT_EQ(params.channels(), 0);
  EXPECT_EQ(params.GetBufferDuration(), base::TimeDelta());
}

TEST(AudioParametersTest, Validity) {
  struct Case {
    AudioParameters::Format format;
    ChannelLayoutConfig config;
    int rate;
    int frames;
    bool valid;
  };
  const Case cases[] = {
      {AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 480, true},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Mono(), 3000, 1, true},
      {AudioParameters::AUDIO_FAKE, ChannelLayoutConfig::FromLayout(CHANNEL_LAYOUT_7_1), 768000, 768000, true},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, 32), 48000, 128, true},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, 33), 48000, 128, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, 0), 48000, 128, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig(), 48000, 128, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 2999, 128, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 768001, 128, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 48000, 0, false},
      {AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 48000, 768001, false},
      {static_cast<AudioParameters::Format>(7), ChannelLayoutConfig::Stereo(), 48000, 128, false},
  };
  for (const Case& c : cases) {
    AudioParameters params(c.format, c.config, c.rate, c.frames);
    EXPECT_EQ(params.IsValid(), c.valid) << params.AsHumanReadableString();
  }
  AudioParameters with_effects(AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 48000, 128);
  with_effects.set_effects(AudioParameters::ECHO_CANCELLER | AudioParameters::NOISE_SUPPRESSION);
  EXPECT_TRUE(with_effects.IsValid());
  with_effects.set_effects(0x100);
  EXPECT_FALSE(with_effects.IsValid());
}

TEST(AudioParametersTest, SizesAndDurations) {
  AudioParameters params(AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 480);
  EXPECT_EQ(params.GetBytesPerFrame(kSampleFormatF32), 8);
  EXPECT_EQ(params.GetBytesPerBuffer(kSampleFormatS16), 480 * 4);
  EXPECT_EQ(params.GetBufferDuration(), base::Milliseconds(10));
  EXPECT_NEAR(params.GetMicrosecondsPerFrame(), 20.8333, 1e-3);
  AudioParameters cd(AudioParameters::AUDIO_PCM_LINEAR, ChannelLayoutConfig::Stereo(), 44100, 1024);
  EXPECT_EQ(cd.GetBufferDuration().InMicroseconds(), 23219);  // Truncated, never rounded up.
}

TEST(AudioParametersTest, UnavailableDeviceParamsAreAValidFakeStream) {
  AudioParameters params = AudioParameters::UnavailableDeviceParams();
  EXPECT_TRUE(params.IsValid());
  EXPECT_EQ(params.format(), AudioParameters::AUDIO_FAKE);
  EXPECT_EQ(params.channels(), 2);
  EXPECT_EQ(params.sample_rate(), 44100);
  EXPECT_EQ(params.GetBufferDuration(), base::Milliseconds(100));
}

TEST(AudioParametersTest, EqualityCoversEveryField) {
  const AudioParameters base(AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 960);
  AudioParameters other = base;
  EXPECT_EQ(base, other);
  other.set_effects(AudioParameters::AUTOMATIC_GAIN_CONTROL);
  EXPECT_FALSE(base == other);
  other = base;
  other.set_frames_per_buffer(480);
  EXPECT_FALSE(base == other);
  other = base;
  other.SetChannelLayoutConfig(ChannelLayoutConfig::Mono());
  EXPECT_FALSE(base == other);
  other = base;
  other.set_format(AudioParameters::AUDIO_PCM_LINEAR);
  EXPECT_FALSE(base == other);
}

TEST(AudioParametersTest, HumanReadableForm) {
  const AudioParameters params(AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 960);
  EXPECT_EQ(params.AsHumanReadableString(),
            "format: 2, channel_layout: STEREO, channels: 2, sample_rate: 48000, frames_per_buffer: 960, "
            "effects: 0");
}

TEST(ChannelLayoutConfigTest, GuessAndCounts) {
  EXPECT_EQ(ChannelLayoutConfig::Guess(2), ChannelLayoutConfig::Stereo());
  EXPECT_EQ(ChannelLayoutConfig::Guess(6).channel_layout(), CHANNEL_LAYOUT_5_1);
  EXPECT_EQ(ChannelLayoutConfig::Guess(12), ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, 12));
  EXPECT_EQ(ChannelOrder(CHANNEL_LAYOUT_5_1, LFE), 3);
  EXPECT_EQ(ChannelOrder(CHANNEL_LAYOUT_STEREO, CENTER), -1);
  EXPECT_EQ(ChannelOrder(CHANNEL_LAYOUT_7_1, BACK_LEFT), 6);
  EXPECT_DEATH(ChannelLayoutConfig(CHANNEL_LAYOUT_STEREO, 3), "ChannelLayoutToChannelCount");
}

}  // namespace
}  // namespace media
