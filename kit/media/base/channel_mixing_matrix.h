// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_CHANNEL_MIXING_MATRIX_H_
#define MEDIA_BASE_CHANNEL_MIXING_MATRIX_H_

// Builds the coefficients that mix one channel layout into another: one row
// per output channel, one coefficient per input channel.
//
// Rules: a speaker present on both sides maps 1:1. A mono input feeds left
// and right at full level (a copy, not a pan). Speakers the output lacks are
// folded in at -3 dB (1/√2): centre and LFE into left and right (or centre),
// back into side (or left/right), side into back (or left/right), back centre
// into the back or side pair (or left/right); left and right into a mono
// output at 0.5 each, so a full-scale stereo signal cannot clip. Discrete
// layouts map channel i to channel i.
//
// CreateTransformationMatrix answers whether the matrix is a pure remapping:
// every row holds at most one non-zero coefficient, and that one is 1.

#include <vector>

#include "media/base/channel_layout.h"

namespace media {

class ChannelMixingMatrix {
 public:
  ChannelMixingMatrix(ChannelLayout input_layout,
                      int input_channels,
                      ChannelLayout output_layout,
                      int output_channels);
  ChannelMixingMatrix(const ChannelMixingMatrix&) = delete;
  ChannelMixingMatrix& operator=(const ChannelMixingMatrix&) = delete;

  // Fills `matrix` (output_channels rows of input_channels) and returns true
  // when it only remaps channels.
  bool CreateTransformationMatrix(std::vector<std::vector<float>>* matrix);

 private:
  // Adds `scale` × input speaker `from` into output speaker `to`.
  void Mix(Channels from, Channels to, float scale);
  bool HasOutput(Channels channel) const;

  const ChannelLayout input_layout_;
  const int input_channels_;
  const ChannelLayout output_layout_;
  const int output_channels_;
  std::vector<std::vector<float>>* matrix_ = nullptr;
};

}  // namespace media

#endif  // MEDIA_BASE_CHANNEL_MIXING_MATRIX_H_
