// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_CHANNEL_LAYOUT_CONFIG_H_
#define MEDIA_BASE_CHANNEL_LAYOUT_CONFIG_H_

// A channel layout with its channel count. The count is what a DISCRETE
// layout needs; for every speaker layout it is the layout's own count, which
// the constructor checks.
//
// Example: `ChannelLayoutConfig::Stereo()`, or
// `ChannelLayoutConfig(CHANNEL_LAYOUT_DISCRETE, 10)`.

#include "media/base/channel_layout.h"

namespace media {

class ChannelLayoutConfig {
 public:
  // NONE with no channels: what a source has before it opened.
  ChannelLayoutConfig() = default;
  ChannelLayoutConfig(ChannelLayout channel_layout, int channels);

  ChannelLayoutConfig(const ChannelLayoutConfig&) = default;
  ChannelLayoutConfig& operator=(const ChannelLayoutConfig&) = default;

  static ChannelLayoutConfig Mono() { return FromLayout(CHANNEL_LAYOUT_MONO); }
  static ChannelLayoutConfig Stereo() { return FromLayout(CHANNEL_LAYOUT_STEREO); }
  // A speaker layout with its own channel count.
  static ChannelLayoutConfig FromLayout(ChannelLayout channel_layout);
  // The usual layout of `channels`, DISCRETE where there is none.
  static ChannelLayoutConfig Guess(int channels);

  ChannelLayout channel_layout() const { return channel_layout_; }
  int channels() const { return channels_; }

  friend bool operator==(const ChannelLayoutConfig&, const ChannelLayoutConfig&) = default;

 private:
  ChannelLayout channel_layout_ = CHANNEL_LAYOUT_NONE;
  int channels_ = 0;
};

}  // namespace media

#endif  // MEDIA_BASE_CHANNEL_LAYOUT_CONFIG_H_
