// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MEDIA_MULTI_CHANNEL_RESAMPLER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MEDIA_MULTI_CHANNEL_RESAMPLER_H_

// Lets the graph render at the context's rate into a device at another: the
// kit's multi-channel resampler pulls quanta through `read_callback`, which
// renders straight into the resampler's buffer through a wrapper bus (no
// copy). Threading: the destination's render thread.

#include <memory>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "media/base/multi_channel_resampler.h"

namespace blink {

class AudioBus;

class MediaMultiChannelResampler {
 public:
  using ReadCallback = base::RepeatingCallback<void(int frame_delay, AudioBus* bus)>;

  MediaMultiChannelResampler(int channels, double io_sample_rate_ratio, unsigned request_frames,
                             ReadCallback read_callback);
  MediaMultiChannelResampler(const MediaMultiChannelResampler&) = delete;
  MediaMultiChannelResampler& operator=(const MediaMultiChannelResampler&) = delete;
  ~MediaMultiChannelResampler();

  void ResampleInternal(int frames, media::AudioBus* destination);

 private:
  void ProvideResamplerInput(int frame_delay, media::AudioBus* resampler_output_bus);

  std::unique_ptr<media::MultiChannelResampler> resampler_;
  scoped_refptr<AudioBus> resampler_output_bus_wrapper_;
  ReadCallback read_callback_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MEDIA_MULTI_CHANNEL_RESAMPLER_H_
