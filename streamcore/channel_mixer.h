// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CHANNEL_MIXER_H_
#define STREAMCORE_CHANNEL_MIXER_H_

// Mixes the channels of a media::AudioBus into another layout with a matrix
// of coefficients: one row per output channel, one coefficient per input
// channel. The capture-facing source nodes use it on the kit's buses.
//
// Only positive coefficient × gain products contribute, so a mixer can never
// invert a channel's phase. With the remapping flag set each output channel
// copies (or scales) only the first input with a positive product; the flag
// comes from the last construction or Initialize() and setMatrix() keeps it.
// Misuse (a matrix that does not fit the buses, too many frames) stops the
// process.
// Threading: a value; one thread at a time.

#include <vector>

#include "media/base/audio_parameters.h"
#include "media/base/channel_layout_config.h"

namespace media {
class AudioBus;
}

namespace streamcore {

class ChannelMixer {
 public:
  ChannelMixer(media::ChannelLayout input_layout, media::ChannelLayout output_layout);
  ChannelMixer(const media::ChannelLayoutConfig& input, const media::ChannelLayoutConfig& output);
  ChannelMixer(const media::AudioParameters& input, const media::AudioParameters& output);

  void Initialize(media::ChannelLayout input_layout,
                  int input_channels,
                  media::ChannelLayout output_layout,
                  int output_channels);

  void setMatrix(std::vector<std::vector<float>> matrix) { matrix_ = std::move(matrix); }
  const std::vector<std::vector<float>>& matrix() const { return matrix_; }
  bool remapping() const { return remapping_; }

  void Transform(const media::AudioBus* input, media::AudioBus* output, float gain = 1.0f);
  void TransformPartial(const media::AudioBus* input, int frame_count, media::AudioBus* output, float gain = 1.0f);

 private:
  std::vector<std::vector<float>> matrix_;
  bool remapping_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CHANNEL_MIXER_H_
