// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_bus.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace blink {
namespace {

constexpr unsigned kLength = 8;
constexpr float kSqrtHalf = 0.70710677f;

// Channel c of the source holds the constant value values[c]; a NaN value
// leaves the channel silent.
scoped_refptr<AudioBus> ConstantBus(const std::vector<float>& values) {
  scoped_refptr<AudioBus> bus = AudioBus::Create(values.size(), kLength);
  for (unsigned c = 0; c < values.size(); ++c) {
    if (std::isnan(values[c])) {
      continue;
    }
    float* d = bus->Channel(c)->MutableData();
    for (unsigned i = 0; i < kLength; ++i) {
      d[i] = values[c];
    }
  }
  return bus;
}

std::vector<float> FirstSamples(const AudioBus& bus) {
  std::vector<float> out;
  for (unsigned c = 0; c < bus.NumberOfChannels(); ++c) {
    out.push_back(bus.Channel(c)->Data()[kLength - 1]);
  }
  return out;
}

TEST(AudioBusTest, SpeakerAndDiscreteMixing) {
  const float n = NAN;
  struct Case {
    std::vector<float> source;
    std::vector<float> dest_before;
    AudioBus::ChannelInterpretation interpretation;
    std::vector<float> expected;
  };
  // Sources use distinct powers of two so each term is visible in the sum.
  const Case cases[] = {
      // Up-mixing.
      {{1}, {0, 0}, AudioBus::kSpeakers, {1, 1}},
      {{1}, {0, 0, 5, 5}, AudioBus::kSpeakers, {1, 1, 5, 5}},  // Surrounds untouched.
      {{1}, {0, 0, 0, 0, 0, 0}, AudioBus::kSpeakers, {0, 0, 1, 0, 0, 0}},
      {{1, 2}, {0, 0, 0, 0}, AudioBus::kSpeakers, {1, 2, 0, 0}},
      {{1, 2}, {0, 0, 0, 0, 0, 0}, AudioBus::kSpeakers, {1, 2, 0, 0, 0, 0}},
      {{1, 2, 4, 8}, {0, 0, 0, 0, 0, 0}, AudioBus::kSpeakers, {1, 2, 0, 0, 4, 8}},
      // Down-mixing.
      {{1, 2}, {0}, AudioBus::kSpeakers, {1.5f}},
      {{1, 2, 4, 8}, {0}, AudioBus::kSpeakers, {3.75f}},
      {{1, 2, 4, 16, 32, 64}, {0}, AudioBus::kSpeakers, {3 * kSqrtHalf + 4 + 48}},  // LFE ignored.
      {{1, 2, 4, 8}, {0, 0}, AudioBus::kSpeakers, {2.5f, 5}},
      {{1, 2, 4, 16, 32, 64}, {0, 0}, AudioBus::kSpeakers, {1 + 36 * kSqrtHalf, 2 + 68 * kSqrtHalf}},
      {{1, 2, 4, 16, 32, 64}, {0, 0, 0, 0}, AudioBus::kSpeakers, {1 + 4 * kSqrtHalf, 2 + 4 * kSqrtHalf, 32, 64}},
      // Pairs without speaker rules, and discrete mixing, map channel by index.
      {{1, 2, 4}, {0, 0}, AudioBus::kSpeakers, {1, 2}},
      {{1, 2, 4, 8, 16}, {0, 0, 0, 0, 0, 0}, AudioBus::kSpeakers, {1, 2, 4, 8, 16, 0}},
      {{1, 2, 4, 8, 16, 32}, {0, 0, 0, 0, 0}, AudioBus::kSpeakers, {1, 2, 4, 8, 16}},
      {{1}, {0, 0}, AudioBus::kDiscrete, {1, 0}},
      {{1, 2, 4, 8}, {0, 0}, AudioBus::kDiscrete, {1, 2}},
      // Summing into existing content adds; silent source channels add nothing.
      {{1, n}, {10, 10}, AudioBus::kSpeakers, {11, 10}},
  };
  for (const Case& c : cases) {
    scoped_refptr<AudioBus> source = ConstantBus(c.source);
    scoped_refptr<AudioBus> dest = ConstantBus(c.dest_before);
    dest->SumFrom(*source, c.interpretation);
    std::vector<float> got = FirstSamples(*dest);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i], c.expected[i])
          << c.source.size() << " -> " << c.dest_before.size() << " channel " << i;
    }
  }
}

TEST(AudioBusTest, DownMixOfSilenceClearsTheSilentFlag) {
  scoped_refptr<AudioBus> source = AudioBus::Create(6, kLength);
  scoped_refptr<AudioBus> dest = AudioBus::Create(1, kLength);
  ASSERT_TRUE(dest->IsSilent());
  dest->SumFrom(*source);
  EXPECT_FALSE(dest->IsSilent());
  EXPECT_EQ(dest->MaxAbsValue(), 0.0f);
}

TEST(AudioBusTest, CreateLimitsAndRanges) {
  EXPECT_EQ(AudioBus::Create(33, 128), nullptr);
  scoped_refptr<AudioBus> big = AudioBus::Create(32, 128);
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->IsSilent());
  scoped_refptr<AudioBus> none = AudioBus::Create(0, 128);
  EXPECT_TRUE(none->IsSilent());
  EXPECT_EQ(none->MaxAbsValue(), 0.0f);

  scoped_refptr<AudioBus> source = ConstantBus({0.5f, -0.25f});
  source->SetSampleRate(44100);
  EXPECT_EQ(AudioBus::CreateBufferFromRange(source.get(), 3, 3), nullptr);
  EXPECT_EQ(AudioBus::CreateBufferFromRange(source.get(), 0, kLength + 1), nullptr);
  scoped_refptr<AudioBus> copy = AudioBus::CreateBufferFromRange(source.get(), 0, kLength);
  EXPECT_EQ(copy->SampleRate(), 44100);
  EXPECT_EQ(FirstSamples(*copy), FirstSamples(*source));
  EXPECT_EQ(AudioBus::GetDataResource(1, 48000), nullptr);
}

TEST(AudioBusTest, GainCopies) {
  scoped_refptr<AudioBus> source = ConstantBus({0.5f, 0.25f});
  scoped_refptr<AudioBus> dest = AudioBus::Create(2, kLength);
  dest->CopyWithGainFrom(*source, 2.0f);
  EXPECT_EQ(FirstSamples(*dest), (std::vector<float>{1.0f, 0.5f}));
  dest->CopyWithGainFrom(*source, 0.0f);
  EXPECT_EQ(dest->MaxAbsValue(), 0.0f);
  EXPECT_FALSE(dest->IsSilent());  // Zeros written, flag left clear.

  scoped_refptr<AudioBus> silent = AudioBus::Create(2, kLength);
  dest->CopyWithGainFrom(*silent, 3.0f);
  EXPECT_TRUE(dest->IsSilent());

  // A mono source feeds both channels with one gain curve.
  scoped_refptr<AudioBus> mono = ConstantBus({1.0f});
  std::vector<float> gains(kLength);
  for (unsigned i = 0; i < kLength; ++i) {
    gains[i] = i * 0.125f;
  }
  dest->CopyWithSampleAccurateGainValuesFrom(*mono, gains.data(), kLength);
  EXPECT_EQ(dest->Channel(0)->Data()[3], 0.375f);
  EXPECT_EQ(dest->Channel(1)->Data()[3], 0.375f);

  scoped_refptr<AudioBus> quiet = ConstantBus({0.5f, -0.25f});
  quiet->Normalize();
  EXPECT_EQ(FirstSamples(*quiet), (std::vector<float>{1.0f, -0.5f}));
  silent->Normalize();
  EXPECT_TRUE(silent->IsSilent());
}

TEST(AudioBusTest, MixToMonoAndRateConversion) {
  scoped_refptr<AudioBus> stereo = ConstantBus({1.0f, 0.0f});
  stereo->SetSampleRate(48000);
  scoped_refptr<AudioBus> mono = AudioBus::CreateByMixingToMono(stereo.get());
  EXPECT_EQ(mono->NumberOfChannels(), 1u);
  EXPECT_EQ(mono->Channel(0)->Data()[0], 0.5f);
  EXPECT_EQ(mono->SampleRate(), 48000);

  scoped_refptr<AudioBus> no_rate = ConstantBus({1.0f});
  EXPECT_EQ(AudioBus::CreateBySampleRateConverting(no_rate.get(), false, 44100), nullptr);

  scoped_refptr<AudioBus> long_silence = AudioBus::Create(2, 48000);
  long_silence->SetSampleRate(48000);
  scoped_refptr<AudioBus> converted = AudioBus::CreateBySampleRateConverting(long_silence.get(), true, 44100);
  EXPECT_EQ(converted->NumberOfChannels(), 2u);  // Silent sources keep their channels.
  EXPECT_EQ(converted->length(), 44099u);  // 44099.99... truncated.
  EXPECT_TRUE(converted->IsSilent());
}

TEST(AudioBusDeathTest, MisuseStops) {
  scoped_refptr<AudioBus> a = AudioBus::Create(2, kLength);
  scoped_refptr<AudioBus> b = AudioBus::Create(1, kLength);
  EXPECT_DEATH(a->CopyWithGainFrom(*b, 1.0f), "TopologyMatches\\(source\\)");
  scoped_refptr<AudioBus> three = AudioBus::Create(3, kLength);
  EXPECT_DEATH(three->ChannelByType(AudioBus::kChannelLeft), "speaker positions");
  EXPECT_DEATH(AudioBus::CreateByMixingToMono(ConstantBus({1, 1, 1, 1}).get()), "more than two channels");
  EXPECT_DEATH(a->ResizeSmaller(kLength + 1), "new_length <= length_");
}

}  // namespace
}  // namespace blink
