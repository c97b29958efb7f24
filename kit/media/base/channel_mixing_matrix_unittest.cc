// Copyright Orvo Studio authors.
#include "media/base/channel_mixing_matrix.h"

#include <gtest/gtest.h>

namespace media {
namespace {

constexpr float kH = 0.70710677f;  // -3 dB

TEST(ChannelMixingMatrixTest, Matrices) {
  struct Case {
    ChannelLayout input;
    int input_channels;
    ChannelLayout output;
    int output_channels;
    std::vector<std::vector<float>> expected;
    bool remapping;
  };
  const Case cases[] = {
      {CHANNEL_LAYOUT_STEREO, 2, CHANNEL_LAYOUT_STEREO, 2, {{1, 0}, {0, 1}}, true},
      {CHANNEL_LAYOUT_MONO, 1, CHANNEL_LAYOUT_STEREO, 2, {{1}, {1}}, true},
      {CHANNEL_LAYOUT_STEREO, 2, CHANNEL_LAYOUT_MONO, 1, {{0.5f, 0.5f}}, false},
      // L R C LFE SL SR -> L R
      {CHANNEL_LAYOUT_5_1, 6, CHANNEL_LAYOUT_STEREO, 2, {{1, 0, kH, kH, kH, 0}, {0, 1, kH, kH, 0, kH}}, false},
      // L R BL BR -> L R SL SR (back folds into side)
      {CHANNEL_LAYOUT_QUAD, 4, CHANNEL_LAYOUT_2_2, 4, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, kH, 0}, {0, 0, 0, kH}},
       false},
      // L R BC -> L R C (back centre into left and right)
      {CHANNEL_LAYOUT_2_1, 3, CHANNEL_LAYOUT_SURROUND, 3, {{1, 0, kH}, {0, 1, kH}, {0, 0, 0}}, false},
      {CHANNEL_LAYOUT_STEREO, 2, CHANNEL_LAYOUT_5_1, 6, {{1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, true},
      {CHANNEL_LAYOUT_DISCRETE, 3, CHANNEL_LAYOUT_STEREO, 2, {{1, 0, 0}, {0, 1, 0}}, true},
  };
  for (const Case& c : cases) {
    ChannelMixingMatrix builder(c.input, c.input_channels, c.output, c.output_channels);
    std::vector<std::vector<float>> matrix;
    EXPECT_EQ(builder.CreateTransformationMatrix(&matrix), c.remapping)
        << ChannelLayoutToString(c.input) << " -> " << ChannelLayoutToString(c.output);
    EXPECT_EQ(matrix, c.expected) << ChannelLayoutToString(c.input) << " -> " << ChannelLayoutToString(c.output);
  }
}

}  // namespace
}  // namespace media
