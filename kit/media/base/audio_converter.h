// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_CONVERTER_H_
#define MEDIA_BASE_AUDIO_CONVERTER_H_

// Converts audio pulled from its inputs into another format: sums the inputs
// (each at the volume it returns), resamples to the output rate with one sinc
// resampler per channel, rebuffers to the output buffer size through a FIFO,
// and mixes the channels into the output layout with the kit's mixing
// matrix. Inputs are pulled synchronously from Convert(), in blocks of the
// input buffer size.
//
// Threading: one thread at a time; InputCallback runs inside Convert().
// Ownership: borrows its inputs, which must outlive their registration.

#include <list>
#include <memory>
#include <vector>

#include "media/base/audio_bus.h"
#include "media/base/audio_glitch_info.h"
#include "media/base/audio_parameters.h"

namespace media {

class AudioFifo;
class MultiChannelResampler;

class AudioConverter {
 public:
  class InputCallback {
   public:
    // Fills `audio_bus` (all its frames); returns the volume to apply.
    virtual double ProvideInput(AudioBus* audio_bus, uint32_t frames_delayed, const AudioGlitchInfo& glitch_info) = 0;

   protected:
    virtual ~InputCallback() = default;
  };

  // `disable_fifo` leaves the output buffer size to the caller: every
  // Convert() then asks for whole input buffers' worth of output.
  AudioConverter(const AudioParameters& input_params, const AudioParameters& output_params, bool disable_fifo);
  AudioConverter(const AudioConverter&) = delete;
  AudioConverter& operator=(const AudioConverter&) = delete;
  ~AudioConverter();

  void AddInput(InputCallback* input);
  void RemoveInput(InputCallback* input);
  bool empty() const { return inputs_.empty(); }

  // Fills every frame of `dest` (output channel count).
  void Convert(AudioBus* dest);
  void ConvertWithInfo(uint32_t initial_frames_delayed, const AudioGlitchInfo& glitch_info, AudioBus* dest);

  // The resampler's first read already has the request size: there is no
  // extra start-up read to replace with silence.
  void PrimeWithSilence() {}

 private:
  // Produces `frames` frames at the output rate in the input channel layout.
  void ProduceResampled(int frames, AudioBus* dest);
  void SourceCallback(int frames_delayed, AudioBus* dest);
  void MixChannels(const AudioBus* source, AudioBus* dest);

  const AudioParameters input_params_;
  const AudioParameters output_params_;
  std::list<InputCallback*> inputs_;
  std::unique_ptr<MultiChannelResampler> resampler_;
  std::unique_ptr<AudioFifo> fifo_;
  std::unique_ptr<AudioBus> fifo_bus_;       // One input-layout block at the output rate.
  std::unique_ptr<AudioBus> mix_bus_;        // Input layout, output buffer size.
  std::unique_ptr<AudioBus> input_scratch_;  // For summing several inputs.
  std::vector<std::vector<float>> matrix_;   // Empty when the layouts agree.
  uint32_t initial_frames_delayed_ = 0;
  AudioGlitchInfo glitch_info_;
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_CONVERTER_H_
