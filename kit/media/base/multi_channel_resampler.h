// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_MULTI_CHANNEL_RESAMPLER_H_
#define MEDIA_BASE_MULTI_CHANNEL_RESAMPLER_H_

// Resamples every channel of an AudioBus with its own SincResampler, pulling
// input for all channels at once through one callback of exactly
// `request_frames` frames (so the output lags by half a sinc kernel).
// Threading: one thread. Allocates only at construction.

#include <memory>
#include <vector>

#include "base/functional/callback.h"
#include "media/base/audio_bus.h"
#include "media/base/sinc_resampler.h"

namespace media {

class MultiChannelResampler {
 public:
  // Fills `audio_bus` (all its frames); `frame_delay` is how many output
  // frames' worth of input the resampler still holds.
  using ReadCB = base::RepeatingCallback<void(int frame_delay, AudioBus* audio_bus)>;

  MultiChannelResampler(int channels, double io_sample_rate_ratio, size_t request_frames, ReadCB read_cb);
  MultiChannelResampler(const MultiChannelResampler&) = delete;
  MultiChannelResampler& operator=(const MultiChannelResampler&) = delete;
  ~MultiChannelResampler();

  // Writes `frames` frames into every channel of `audio_bus`.
  void Resample(int frames, AudioBus* audio_bus);

 private:
  void ProvideInput(int channel, int frames, float* destination);

  const ReadCB read_cb_;
  // Input of every channel, read with channel 0's pull.
  std::unique_ptr<AudioBus> resampler_audio_bus_;
  std::unique_ptr<AudioBus> wrapped_resampler_audio_bus_;
  std::vector<std::unique_ptr<SincResampler>> resamplers_;
  int output_frames_ready_ = 0;
};

}  // namespace media

#endif  // MEDIA_BASE_MULTI_CHANNEL_RESAMPLER_H_
