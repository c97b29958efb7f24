// Copyright Orvo Studio authors.
#include "media/base/audio_bus.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "media/base/audio_parameters.h"
#include "media/base/audio_sample_types.h"

namespace media {
namespace {

void FillRamp(AudioBus* bus) {
  for (int ch = 0; ch < bus->channels(); ++ch) {
    for (int i = 0; i < bus->frames(); ++i) {
      bus->channel(ch)[i] = static_cast<float>(ch * 1000 + i) / 10000.0f;
    }
  }
}

TEST(AudioBusTest, CreateIsZeroedAndAlignedPerChannel) {
  // Odd frame counts exercise the per-channel padding.
  for (int frames : {1, 3, 128, 441, 1024}) {
    auto bus = AudioBus::Create(5, frames);
    EXPECT_EQ(bus->channels(), 5);
    EXPECT_EQ(bus->frames(), frames);
    EXPECT_TRUE(bus->AreFramesZero());
    for (int ch = 0; ch < 5; ++ch) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(bus->channel(ch)) % AudioBus::kChannelAlignment, 0u);
    }
    // Writing the last frame of one channel must not touch the next one.
    bus->channel(0)[frames - 1] = 1.0f;
    EXPECT_EQ(bus->channel(1)[0], 0.0f);
  }
}

TEST(AudioBusTest, CreateFromParameters) {
  AudioParameters params(AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 1024);
  auto bus = AudioBus::Create(params);
  EXPECT_EQ(bus->channels(), 2);
  EXPECT_EQ(bus->frames(), 1024);
  EXPECT_EQ(AudioBus::CalculateMemorySize(params), 2 * 1024 * 4);
}

TEST(AudioBusTest, WrapMemoryUsesCreatesLayout) {
  const int size = AudioBus::CalculateMemorySize(3, 10);
  EXPECT_EQ(size, 3 * 12 * 4);  // 10 frames padded to 12 floats.
  float* block = static_cast<float*>(std::aligned_alloc(AudioBus::kChannelAlignment, size));
  auto bus = AudioBus::WrapMemory(3, 10, block);
  EXPECT_EQ(bus->channel(0), block);
  EXPECT_EQ(bus->channel(2), block + 24);
  bus.reset();  // The bus does not free wrapped memory.
  std::free(block);
}

TEST(AudioBusTest, WrapperTakesChannelDataAndFrames) {
  alignas(16) float left[8] = {};
  alignas(16) float right[8] = {};
  auto bus = AudioBus::CreateWrapper(2);
  EXPECT_TRUE(bus->is_wrapper());
  bus->SetChannelData(0, left);
  bus->SetChannelData(1, right);
  bus->set_frames(8);
  bus->channel(1)[7] = 0.5f;
  EXPECT_EQ(right[7], 0.5f);
  EXPECT_FALSE(bus->AreFramesZero());
  bus->SwapChannels(0, 1);
  EXPECT_EQ(bus->channel(0), right);
}

TEST(AudioBusTest, Int16RoundTripAndClipping) {
  auto bus = AudioBus::Create(2, 4);
  const int16_t in[] = {0, 0, 32767, -32768, 16384, -16384, 1, -1};
  bus->FromInterleaved<SignedInt16SampleTypeTraits>(in, 4);
  EXPECT_FLOAT_EQ(bus->channel(0)[1], 1.0f);
  EXPECT_FLOAT_EQ(bus->channel(1)[1], -1.0f);
  EXPECT_NEAR(bus->channel(0)[2], 0.5f, 1e-4);
  int16_t out[8] = {};
  bus->ToInterleaved<SignedInt16SampleTypeTraits>(4, out);
  EXPECT_EQ(std::vector<int16_t>(in, in + 8), std::vector<int16_t>(out, out + 8));

  // Out-of-range floats clip; NaN becomes silence.
  bus->channel(0)[0] = 2.0f;
  bus->channel(1)[0] = -7.0f;
  bus->channel(0)[1] = std::numeric_limits<float>::quiet_NaN();
  bus->ToInterleaved<SignedInt16SampleTypeTraits>(4, out);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  EXPECT_EQ(out[2], 0);
}

TEST(AudioBusTest, UnsignedEightBitCentresOn128) {
  auto bus = AudioBus::Create(1, 3);
  const uint8_t in[] = {128, 255, 0};
  bus->FromInterleaved<UnsignedInt8SampleTypeTraits>(in, 3);
  EXPECT_EQ(bus->channel(0)[0], 0.0f);
  EXPECT_FLOAT_EQ(bus->channel(0)[1], 1.0f);
  EXPECT_FLOAT_EQ(bus->channel(0)[2], -1.0f);
}

TEST(AudioBusTest, FloatInterleavingClipsOnlyWithClippingTraits) {
  auto bus = AudioBus::Create(2, 2);
  const float in[] = {0.25f, -0.25f, 1.5f, -1.5f};
  bus->FromInterleaved<Float32SampleTypeTraits>(in, 2);
  EXPECT_EQ(bus->channel(0)[1], 1.5f);  // Nothing clips on the way in.
  float out[4];
  bus->ToInterleaved<Float32SampleTypeTraits>(2, out);
  EXPECT_EQ(out[2], 1.0f);
  EXPECT_EQ(out[3], -1.0f);
  bus->ToInterleaved<Float32SampleTypeTraitsNoClip>(2, out);
  EXPECT_EQ(out[2], 1.5f);
}

TEST(AudioBusTest, FromInterleavedZeroesTheRestButPartialDoesNot) {
  auto bus = AudioBus::Create(1, 4);
  FillRamp(bus.get());
  const float in[] = {0.5f, 0.5f};
  bus->FromInterleavedPartial<Float32SampleTypeTraits>(in, 1, 2);
  EXPECT_EQ(bus->channel(0)[0], 0.0f);
  EXPECT_EQ(bus->channel(0)[1], 0.5f);
  EXPECT_FLOAT_EQ(bus->channel(0)[3], 3 / 10000.0f);
  bus->FromInterleaved<Float32SampleTypeTraits>(in, 2);
  EXPECT_EQ(bus->channel(0)[3], 0.0f);
}

TEST(AudioBusTest, CopyPartialFramesAndZeroPartial) {
  auto a = AudioBus::Create(2, 10);
  auto b = AudioBus::Create(2, 6);
  FillRamp(a.get());
  a->CopyPartialFramesTo(4, 3, 2, b.get());
  EXPECT_EQ(b->channel(1)[1], 0.0f);
  EXPECT_EQ(b->channel(1)[2], a->channel(1)[4]);
  EXPECT_EQ(b->channel(1)[4], a->channel(1)[6]);
  EXPECT_EQ(b->channel(1)[5], 0.0f);

  // Copying within one bus shifts the frames even when the ranges overlap.
  const float third = a->channel(0)[3];
  a->CopyPartialFramesTo(2, 5, 3, a.get());
  EXPECT_EQ(a->channel(0)[4], third);

  a->ZeroFramesPartial(8, 2);
  EXPECT_EQ(a->channel(1)[8], 0.0f);
  EXPECT_NE(a->channel(1)[7], 0.0f);
}

TEST(AudioBusTest, ScaleByZeroAndOne) {
  auto bus = AudioBus::Create(2, 8);
  FillRamp(bus.get());
  const float before = bus->channel(1)[3];
  bus->Scale(1.0f);
  EXPECT_EQ(bus->channel(1)[3], before);
  bus->Scale(0.5f);
  EXPECT_FLOAT_EQ(bus->channel(1)[3], before * 0.5f);
  bus->Scale(0.0f);
  EXPECT_TRUE(bus->AreFramesZero());
}

TEST(AudioBusDeathTest, MisuseStops) {
  EXPECT_DEATH(AudioBus::Create(33, 128), "channels <= limits::kMaxChannels");
  EXPECT_DEATH(AudioBus::Create(2, 0), "frames > 0");
  auto a = AudioBus::Create(2, 4);
  auto b = AudioBus::Create(1, 4);
  EXPECT_DEATH(a->CopyTo(b.get()), "channels\\(\\) == dest->channels\\(\\)");
  EXPECT_DEATH(a->ZeroFramesPartial(2, 3), "start_frame \\+ frames <= frames_");
  EXPECT_DEATH(a->set_frames(2), "can_set_channel_data_");
  EXPECT_DEATH(a->channel(2), "channel < channels\\(\\)");
}

}  // namespace
}  // namespace media
