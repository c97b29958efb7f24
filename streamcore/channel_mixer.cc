// Copyright Orvo Studio authors.
#include "streamcore/channel_mixer.h"

#include <cstring>

#include "base/check.h"
#include "media/base/audio_bus.h"
#include "media/base/channel_mixing_matrix.h"
#include "media/base/vector_math.h"

namespace streamcore {

ChannelMixer::ChannelMixer(media::ChannelLayout input_layout, media::ChannelLayout output_layout) {
  Initialize(input_layout, media::ChannelLayoutToChannelCount(input_layout), output_layout,
             media::ChannelLayoutToChannelCount(output_layout));
}

ChannelMixer::ChannelMixer(const media::ChannelLayoutConfig& input, const media::ChannelLayoutConfig& output) {
  Initialize(input.channel_layout(), input.channels(), output.channel_layout(), output.channels());
}

ChannelMixer::ChannelMixer(const media::AudioParameters& input, const media::AudioParameters& output)
    : ChannelMixer(input.channel_layout_config(), output.channel_layout_config()) {}

void ChannelMixer::Initialize(media::ChannelLayout input_layout,
                              int input_channels,
                              media::ChannelLayout output_layout,
                              int output_channels) {
  media::ChannelMixingMatrix matrix_builder(input_layout, input_channels, output_layout, output_channels);
  remapping_ = matrix_builder.CreateTransformationMatrix(&matrix_);
}

void ChannelMixer::Transform(const media::AudioBus* input, media::AudioBus* output, float gain) {
  CHECK(input->frames() == output->frames()) << "input->frames() == output->frames()";
  TransformPartial(input, input->frames(), output, gain);
}

void ChannelMixer::TransformPartial(const media::AudioBus* input,
                                    int frame_count,
                                    media::AudioBus* output,
                                    float gain) {
  CHECK(matrix_.size() == static_cast<size_t>(output->channels()))
      << "matrix_.size() == static_cast<size_t>(output->channels())";
  CHECK(matrix_[0].size() == static_cast<size_t>(input->channels()))
      << "matrix_[0].size() == static_cast<size_t>(input->channels())";
  CHECK(frame_count <= input->frames()) << "frame_count <= input->frames()";
  CHECK(frame_count <= output->frames()) << "frame_count <= output->frames()";
  for (const std::vector<float>& row : matrix_) {
    CHECK(row.size() == static_cast<size_t>(input->channels()))
        << "row.size() == static_cast<size_t>(input->channels())";
  }

  output->ZeroFramesPartial(0, frame_count);
  const int input_channels = input->channels();
  for (int o = 0; o < output->channels(); ++o) {
    float* dest = output->channel(o);
    for (int i = 0; i < input_channels; ++i) {
      const float scale = matrix_[o][i] * gain;
      // Not `<= 0`: a NaN product must be skipped too.
      if (!(scale > 0.0f)) {
        continue;
      }
      const float* source = input->channel(i);
      if (remapping_) {
        if (scale == 1.0f) {
          std::memcpy(dest, source, sizeof(float) * frame_count);
        } else {
          media::vector_math::FMUL(source, scale, frame_count, dest);
        }
        break;  // Only the first positive input feeds this channel.
      }
      media::vector_math::FMAC(source, scale, frame_count, dest);
    }
  }
}

}  // namespace streamcore
