// Copyright Orvo Studio authors.
#include "media/base/channel_layout.h"

#include <array>

#include "base/check.h"

namespace media {
namespace {

constexpr int kNo = -1;
using Order = std::array<int, CHANNELS_MAX + 1>;

// One row per layout, one column per speaker (LEFT ... SIDE_RIGHT): the
// speaker's index in the layout's channel order. If the enum changes, change
// this table too; the static_assert below catches a count mismatch.
constexpr Order kChannelOrderings[] = {
    //  L    R    C  LFE   BL   BR  LoC  RoC   BC   SL   SR
    {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},  // NONE
    {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},  // UNSUPPORTED
    {kNo, kNo, 0, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},    // MONO
    {0, 1, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},      // STEREO
    {0, 1, kNo, kNo, kNo, kNo, kNo, kNo, 2, kNo, kNo},        // 2_1
    {0, 1, 2, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},        // SURROUND
    {0, 1, 2, kNo, kNo, kNo, kNo, kNo, 3, kNo, kNo},          // 4_0
    {0, 1, kNo, kNo, kNo, kNo, kNo, kNo, kNo, 2, 3},          // 2_2
    {0, 1, kNo, kNo, 2, 3, kNo, kNo, kNo, kNo, kNo},          // QUAD
    {0, 1, 2, kNo, kNo, kNo, kNo, kNo, kNo, 3, 4},            // 5_0
    {0, 1, 2, 3, kNo, kNo, kNo, kNo, kNo, 4, 5},              // 5_1
    {0, 1, 2, kNo, 3, 4, kNo, kNo, kNo, kNo, kNo},            // 5_0_BACK
    {0, 1, 2, 3, 4, 5, kNo, kNo, kNo, kNo, kNo},              // 5_1_BACK
    {0, 1, 2, kNo, 5, 6, kNo, kNo, kNo, 3, 4},                // 7_0
    {0, 1, 2, 3, 6, 7, kNo, kNo, kNo, 4, 5},                  // 7_1
    {0, 1, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},      // STEREO_DOWNMIX
    {0, 1, kNo, 2, kNo, kNo, kNo, kNo, kNo, kNo, kNo},        // 2POINT1
    {0, 1, 2, 3, kNo, kNo, kNo, kNo, kNo, kNo, kNo},          // 3_1
    {0, 1, 2, 4, kNo, kNo, kNo, kNo, 3, kNo, kNo},            // 4_1
    {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},  // DISCRETE
};
static_assert(std::size(kChannelOrderings) == CHANNEL_LAYOUT_MAX + 1);

constexpr int kLayoutToChannels[] = {
    0, 0, 1, 2, 3, 3, 4, 4, 4, 5, 6, 5, 6, 7, 8, 2, 3, 4, 5, 0,
};
static_assert(std::size(kLayoutToChannels) == CHANNEL_LAYOUT_MAX + 1);

}  // namespace

int ChannelOrder(ChannelLayout layout, Channels channel) {
  CHECK(layout >= 0 && layout <= CHANNEL_LAYOUT_MAX);
  CHECK(channel >= 0 && channel <= CHANNELS_MAX);
  return kChannelOrderings[layout][channel];
}

int ChannelLayoutToChannelCount(ChannelLayout layout) {
  CHECK(layout >= 0 && layout <= CHANNEL_LAYOUT_MAX);
  return kLayoutToChannels[layout];
}

ChannelLayout GuessChannelLayout(int channels) {
  switch (channels) {
    case 1:
      return CHANNEL_LAYOUT_MONO;
    case 2:
      return CHANNEL_LAYOUT_STEREO;
    case 3:
      return CHANNEL_LAYOUT_SURROUND;
    case 4:
      return CHANNEL_LAYOUT_QUAD;
    case 5:
      return CHANNEL_LAYOUT_5_0;
    case 6:
      return CHANNEL_LAYOUT_5_1;
    case 7:
      return CHANNEL_LAYOUT_7_0;
    case 8:
      return CHANNEL_LAYOUT_7_1;
    default:
      return CHANNEL_LAYOUT_UNSUPPORTED;
  }
}

const char* ChannelLayoutToString(ChannelLayout layout) {
  switch (layout) {
    case CHANNEL_LAYOUT_NONE:
      return "NONE";
    case CHANNEL_LAYOUT_UNSUPPORTED:
      return "UNSUPPORTED";
    case CHANNEL_LAYOUT_MONO:
      return "MONO";
    case CHANNEL_LAYOUT_STEREO:
      return "STEREO";
    case CHANNEL_LAYOUT_2_1:
      return "2.1";
    case CHANNEL_LAYOUT_SURROUND:
      return "SURROUND";
    case CHANNEL_LAYOUT_4_0:
      return "4.0";
    case CHANNEL_LAYOUT_2_2:
      return "2.2";
    case CHANNEL_LAYOUT_QUAD:
      return "QUAD";
    case CHANNEL_LAYOUT_5_0:
      return "5.0";
    case CHANNEL_LAYOUT_5_1:
      return "5.1";
    case CHANNEL_LAYOUT_5_0_BACK:
      return "5.0_BACK";
    case CHANNEL_LAYOUT_5_1_BACK:
      return "5.1_BACK";
    case CHANNEL_LAYOUT_7_0:
      return "7.0";
    case CHANNEL_LAYOUT_7_1:
      return "7.1";
    case CHANNEL_LAYOUT_STEREO_DOWNMIX:
      return "STEREO_DOWNMIX";
    case CHANNEL_LAYOUT_2POINT1:
      return "2POINT1";
    case CHANNEL_LAYOUT_3_1:
      return "3.1";
    case CHANNEL_LAYOUT_4_1:
      return "4.1";
    case CHANNEL_LAYOUT_DISCRETE:
      return "DISCRETE";
  }
  return "";
}

}  // namespace media
