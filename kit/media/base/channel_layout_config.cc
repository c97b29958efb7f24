// Copyright Orvo Studio authors.
#include "media/base/channel_layout_config.h"

#include "base/check.h"

namespace media {

ChannelLayoutConfig::ChannelLayoutConfig(ChannelLayout channel_layout, int channels)
    : channel_layout_(channel_layout), channels_(channels) {
  CHECK(channel_layout == CHANNEL_LAYOUT_DISCRETE || channel_layout == CHANNEL_LAYOUT_UNSUPPORTED ||
        channels == ChannelLayoutToChannelCount(channel_layout));
}

ChannelLayoutConfig ChannelLayoutConfig::FromLayout(ChannelLayout channel_layout) {
  return ChannelLayoutConfig(channel_layout, ChannelLayoutToChannelCount(channel_layout));
}

ChannelLayoutConfig ChannelLayoutConfig::Guess(int channels) {
  ChannelLayout layout = GuessChannelLayout(channels);
  if (layout == CHANNEL_LAYOUT_UNSUPPORTED) {
    return ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, channels);
  }
  return ChannelLayoutConfig(layout, channels);
}

}  // namespace media
