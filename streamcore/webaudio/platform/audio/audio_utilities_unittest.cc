// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

#include <gtest/gtest.h>

namespace blink::audio_utilities {
namespace {

TEST(AudioUtilitiesTest, TimeToSampleFrame) {
  struct Case {
    double time;
    double rate;
    int rounding;
    uint64_t expected;
  };
  const double just_below = (48000.0 - 1.0 / 4096.0) / 48000.0;  // Within 1/2048 frame of 48000.
  const Case cases[] = {
      {1.0, 48000, kRoundUp, 48000},        {1.0, 48000, kRoundDown, 48000},
      {just_below, 48000, kRoundDown, 48000}, {0.5 / 48000, 48000, kRoundToNearest, 1},
      {1.4 / 48000, 48000, kRoundUp, 2},    {1.6 / 48000, 48000, kRoundDown, 1},
      {1e30, 48000, kRoundDown, UINT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeToSampleFrame(c.time, c.rate, c.rounding), c.expected) << c.time << " " << c.rounding;
  }
}

TEST(AudioUtilitiesTest, ConversionsAndRanges) {
  EXPECT_EQ(FramesToTime(480, 48000), base::Milliseconds(10));
  EXPECT_EQ(FramesToTime(441, 44100), base::Milliseconds(10));
  EXPECT_EQ(FramesToTime(1, 44100).InMicroseconds(), 22);  // Truncated.
  EXPECT_FALSE(IsValidAudioBufferSampleRate(2999.9f));
  EXPECT_TRUE(IsValidAudioBufferSampleRate(3000));
  EXPECT_TRUE(IsValidAudioBufferSampleRate(768000));
  EXPECT_FALSE(IsPowerOfTwo(0));
  EXPECT_TRUE(IsPowerOfTwo(32768));
  EXPECT_FALSE(IsPowerOfTwo(48000));
  EXPECT_NEAR(DecibelsToLinear(-6.0f), 0.501187f, 1e-5);
  EXPECT_NEAR(LinearToDecibels(0.5f), -6.0206f, 1e-4);
  EXPECT_NEAR(DiscreteTimeConstantForSampleRate(1.0, 100.0), 1.0 - std::exp(-0.01), 1e-12);
  EXPECT_DEATH(FramesToTime(1, 0.0f), "sample_rate > 0.f");
}

TEST(AudioUtilitiesTest, SinkTexts) {
  EXPECT_EQ(GetSinkIdForTracing(WebAudioSinkDescriptor::Audible("")), "DEFAULT SINK");
  EXPECT_EQ(GetSinkIdForTracing(WebAudioSinkDescriptor::Audible("alsa_output.pci")), "alsa_output.pci");
  EXPECT_EQ(GetSinkIdForTracing(WebAudioSinkDescriptor::Silent()), "SILENT SINK");
  EXPECT_EQ(GetSinkInfoForTracing(WebAudioSinkDescriptor::Silent(),
                                  WebAudioLatencyHint(WebAudioLatencyHint::kCategoryInteractive), 2, 48000, 480),
            "sink info: SILENT SINK, latency hint: interactive, channel count: 2, sample rate: 48000, "
            "callback buffer size: 480");
  EXPECT_EQ(GetSinkInfoForTracing(WebAudioSinkDescriptor::Audible(""), WebAudioLatencyHint(0.25), 1, 44100, 256),
            "sink info: DEFAULT SINK, latency hint: exact (0.25s), channel count: 1, sample rate: 44100, "
            "callback buffer size: 256");
}

}  // namespace
}  // namespace blink::audio_utilities
