// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_CHANNEL_LAYOUT_H_
#define MEDIA_BASE_CHANNEL_LAYOUT_H_

// Speaker layouts of multichannel audio and where each speaker sits in the
// interleaved (or planar) channel order of a layout.

namespace media {

enum ChannelLayout {
  CHANNEL_LAYOUT_NONE = 0,
  CHANNEL_LAYOUT_UNSUPPORTED,
  CHANNEL_LAYOUT_MONO,            // Front C
  CHANNEL_LAYOUT_STEREO,          // Front L, Front R
  CHANNEL_LAYOUT_2_1,             // Front L, Front R, Back C
  CHANNEL_LAYOUT_SURROUND,        // Front L, Front R, Front C
  CHANNEL_LAYOUT_4_0,             // Front L, Front R, Front C, Back C
  CHANNEL_LAYOUT_2_2,             // Front L, Front R, Side L, Side R
  CHANNEL_LAYOUT_QUAD,            // Front L, Front R, Back L, Back R
  CHANNEL_LAYOUT_5_0,             // Front L, Front R, Front C, Side L, Side R
  CHANNEL_LAYOUT_5_1,             // Front L, Front R, Front C, LFE, Side L, Side R
  CHANNEL_LAYOUT_5_0_BACK,        // Front L, Front R, Front C, Back L, Back R
  CHANNEL_LAYOUT_5_1_BACK,        // Front L, Front R, Front C, LFE, Back L, Back R
  CHANNEL_LAYOUT_7_0,             // 5.0 plus Back L, Back R
  CHANNEL_LAYOUT_7_1,             // 5.1 plus Back L, Back R
  CHANNEL_LAYOUT_STEREO_DOWNMIX,  // Stereo L, Stereo R (a downmix)
  CHANNEL_LAYOUT_2POINT1,         // Stereo L, Stereo R, LFE
  CHANNEL_LAYOUT_3_1,             // Stereo L, Stereo R, Front C, LFE
  CHANNEL_LAYOUT_4_1,             // Stereo L, Stereo R, Front C, Back C, LFE
  // Channels without speaker positions; the channel count says how many.
  CHANNEL_LAYOUT_DISCRETE,
  CHANNEL_LAYOUT_MAX = CHANNEL_LAYOUT_DISCRETE,
};

// Speaker positions.
enum Channels {
  LEFT = 0,
  RIGHT,
  CENTER,
  LFE,
  BACK_LEFT,
  BACK_RIGHT,
  LEFT_OF_CENTER,
  RIGHT_OF_CENTER,
  BACK_CENTER,
  SIDE_LEFT,
  SIDE_RIGHT,
  CHANNELS_MAX = SIDE_RIGHT,
};

// The index of `channel` in `layout`'s channel order, or -1 when the layout
// has no such speaker. NONE, UNSUPPORTED and DISCRETE have no speakers.
int ChannelOrder(ChannelLayout layout, Channels channel);

// Channels of a layout; 0 for NONE, UNSUPPORTED and DISCRETE (whose count is
// carried beside it).
int ChannelLayoutToChannelCount(ChannelLayout layout);

// The usual layout of `channels` channels; UNSUPPORTED when there is none.
ChannelLayout GuessChannelLayout(int channels);

// "STEREO", "5.1", ...: for logs and the QML value types.
const char* ChannelLayoutToString(ChannelLayout layout);

}  // namespace media

#endif  // MEDIA_BASE_CHANNEL_LAYOUT_H_
