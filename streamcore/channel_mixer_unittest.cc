// Copyright Orvo Studio authors.
#include "streamcore/channel_mixer.h"

#include <gtest/gtest.h>

#include "media/base/audio_bus.h"

namespace streamcore {
namespace {

std::unique_ptr<media::AudioBus> Constant(std::vector<float> values, int frames = 4) {
  auto bus = media::AudioBus::Create(static_cast<int>(values.size()), frames);
  for (size_t c = 0; c < values.size(); ++c) {
    for (int i = 0; i < frames; ++i) {
      bus->channel(static_cast<int>(c))[i] = values[c];
    }
  }
  return bus;
}

TEST(ChannelMixerTest, TransformTable) {
  const float nan = NAN;
  struct Case {
    std::vector<std::vector<float>> matrix;
    bool remap_layouts;  // Built from mono -> stereo (remapping) or stereo -> mono.
    float gain;
    std::vector<float> input;
    std::vector<float> expected;
  };
  const Case cases[] = {
      // Mixing: every positive product adds.
      {{{0.5f, 0.25f}}, false, 1.0f, {1, 2}, {1.0f}},
      {{{0.5f, 0.25f}}, false, 2.0f, {1, 2}, {2.0f}},
      // Negative, zero and NaN products contribute nothing.
      {{{-1.0f, nan}}, false, 1.0f, {1, 2}, {0.0f}},
      {{{0.5f, 0.5f}}, false, 0.0f, {1, 2}, {0.0f}},
      // Remapping keeps only the first positive coefficient, even after a
      // full matrix replaced the built one.
      {{{0.5f, 0.5f}, {0.0f, 1.0f}}, true, 1.0f, {4, 8}, {2.0f, 8.0f}},
      {{{-1.0f, 1.0f}, {1.0f, 1.0f}}, true, 1.0f, {4, 8}, {8.0f, 4.0f}},
  };
  for (const Case& c : cases) {
    ChannelMixer mixer = c.remap_layouts ? ChannelMixer(media::CHANNEL_LAYOUT_MONO, media::CHANNEL_LAYOUT_STEREO)
                                         : ChannelMixer(media::CHANNEL_LAYOUT_STEREO, media::CHANNEL_LAYOUT_MONO);
    EXPECT_EQ(mixer.remapping(), c.remap_layouts);
    mixer.setMatrix(c.matrix);
    auto input = Constant(c.input);
    auto output = Constant(std::vector<float>(c.expected.size(), 99.0f));
    mixer.Transform(input.get(), output.get(), c.gain);
    for (size_t o = 0; o < c.expected.size(); ++o) {
      EXPECT_EQ(output->channel(static_cast<int>(o))[3], c.expected[o]) << "output " << o;
    }
  }
}

TEST(ChannelMixerTest, PartialLeavesLaterFramesAlone) {
  ChannelMixer mixer(media::ChannelLayoutConfig::Stereo(), media::ChannelLayoutConfig::Mono());
  auto input = Constant({1, 1}, 8);
  auto output = Constant({7}, 8);
  mixer.TransformPartial(input.get(), 4, output.get());
  EXPECT_EQ(output->channel(0)[3], 1.0f);
  EXPECT_EQ(output->channel(0)[4], 7.0f);
}

TEST(ChannelMixerDeathTest, MisfitsStop) {
  ChannelMixer mixer(media::CHANNEL_LAYOUT_STEREO, media::CHANNEL_LAYOUT_MONO);
  auto stereo = Constant({1, 1});
  auto mono = Constant({0});
  auto long_mono = Constant({0}, 8);
  EXPECT_DEATH(mixer.Transform(stereo.get(), stereo.get()), "matrix_.size\\(\\) == ");
  EXPECT_DEATH(mixer.Transform(mono.get(), mono.get()), "matrix_\\[0\\].size\\(\\) == ");
  EXPECT_DEATH(mixer.TransformPartial(stereo.get(), 5, long_mono.get()), "frame_count <= input->frames\\(\\)");
  EXPECT_DEATH(mixer.Transform(stereo.get(), long_mono.get()), "input->frames\\(\\) == output->frames\\(\\)");
  mixer.setMatrix({{1.0f}});
  EXPECT_DEATH(mixer.Transform(stereo.get(), mono.get()), "matrix_\\[0\\].size");
}

}  // namespace
}  // namespace streamcore
