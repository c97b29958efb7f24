// Copyright Orvo Studio authors.
#include "media/base/channel_mixing_matrix.h"

#include <algorithm>

#include "base/check.h"

namespace media {

namespace {
constexpr float kEqualPowerScale = 0.70710677f;
}  // namespace

ChannelMixingMatrix::ChannelMixingMatrix(ChannelLayout input_layout,
                                         int input_channels,
                                         ChannelLayout output_layout,
                                         int output_channels)
    : input_layout_(input_layout),
      input_channels_(input_channels),
      output_layout_(output_layout),
      output_channels_(output_channels) {
  CHECK(input_channels > 0 && output_channels > 0);
}

bool ChannelMixingMatrix::HasOutput(Channels channel) const {
  return ChannelOrder(output_layout_, channel) >= 0;
}

void ChannelMixingMatrix::Mix(Channels from, Channels to, float scale) {
  const int in = ChannelOrder(input_layout_, from);
  const int out = ChannelOrder(output_layout_, to);
  if (in >= 0 && out >= 0) {
    (*matrix_)[out][in] += scale;
  }
}

bool ChannelMixingMatrix::CreateTransformationMatrix(std::vector<std::vector<float>>* matrix) {
  matrix_ = matrix;
  matrix->assign(output_channels_, std::vector<float>(input_channels_, 0.0f));

  const bool discrete = input_layout_ == CHANNEL_LAYOUT_DISCRETE || output_layout_ == CHANNEL_LAYOUT_DISCRETE ||
                        input_layout_ == CHANNEL_LAYOUT_UNSUPPORTED ||
                        output_layout_ == CHANNEL_LAYOUT_UNSUPPORTED;
  if (discrete) {
    for (int i = 0; i < std::min(input_channels_, output_channels_); ++i) {
      (*matrix)[i][i] = 1.0f;
    }
  } else {
    // Speakers on both sides.
    std::vector<Channels> unaccounted;
    for (int c = 0; c <= CHANNELS_MAX; ++c) {
      const Channels ch = static_cast<Channels>(c);
      if (ChannelOrder(input_layout_, ch) < 0) {
        continue;
      }
      if (HasOutput(ch)) {
        Mix(ch, ch, 1.0f);
      } else {
        unaccounted.push_back(ch);
      }
    }
    const bool out_lr = HasOutput(LEFT) && HasOutput(RIGHT);
    // Folds a left/right pair of input speakers into the first output pair
    // that exists, else into the centre.
    auto fold_pair = [&](Channels l, Channels r, std::initializer_list<std::pair<Channels, Channels>> targets,
                         float scale) {
      for (const auto& [tl, tr] : targets) {
        if (HasOutput(tl) && HasOutput(tr)) {
          Mix(l, tl, scale);
          Mix(r, tr, scale);
          return;
        }
      }
      Mix(l, CENTER, scale);
      if (r != l) {
        Mix(r, CENTER, scale);
      }
    };
    for (Channels ch : unaccounted) {
      switch (ch) {
        case CENTER:
        case LFE: {
          // A mono input is copied to both sides at full level.
          const float scale = input_layout_ == CHANNEL_LAYOUT_MONO ? 1.0f : kEqualPowerScale;
          if (out_lr) {
            Mix(ch, LEFT, scale);
            Mix(ch, RIGHT, scale);
          } else {
            Mix(ch, CENTER, scale);
          }
          break;
        }
        case LEFT:
          Mix(LEFT, CENTER, output_layout_ == CHANNEL_LAYOUT_MONO ? 0.5f : kEqualPowerScale);
          break;
        case RIGHT:
          Mix(RIGHT, CENTER, output_layout_ == CHANNEL_LAYOUT_MONO ? 0.5f : kEqualPowerScale);
          break;
        case BACK_LEFT:
          fold_pair(BACK_LEFT, BACK_RIGHT, {{SIDE_LEFT, SIDE_RIGHT}, {LEFT, RIGHT}}, kEqualPowerScale);
          break;
        case SIDE_LEFT:
          fold_pair(SIDE_LEFT, SIDE_RIGHT, {{BACK_LEFT, BACK_RIGHT}, {LEFT, RIGHT}}, kEqualPowerScale);
          break;
        case LEFT_OF_CENTER:
          fold_pair(LEFT_OF_CENTER, RIGHT_OF_CENTER, {{LEFT, RIGHT}}, kEqualPowerScale);
          break;
        case BACK_CENTER:
          fold_pair(BACK_CENTER, BACK_CENTER, {{BACK_LEFT, BACK_RIGHT}, {SIDE_LEFT, SIDE_RIGHT}, {LEFT, RIGHT}},
                    kEqualPowerScale);
          break;
        default:
          // The right-hand member of a pair is folded with its left partner.
          break;
      }
    }
  }
  matrix_ = nullptr;

  for (const std::vector<float>& row : *matrix) {
    int non_zero = 0;
    for (float v : row) {
      if (v != 0.0f) {
        ++non_zero;
        if (v != 1.0f) {
          return false;
        }
      }
    }
    if (non_zero > 1) {
      return false;
    }
  }
  return true;
}

}  // namespace media
