// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_PARAMETERS_H_
#define MEDIA_BASE_AUDIO_PARAMETERS_H_

// The format of an audio stream: PCM format kind, channel layout, sample rate
// and frames per callback buffer, plus the platform effects that apply. A
// plain value; `IsValid()` says whether it describes a stream that can exist.
//
// Example:
//   media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
//                                 media::ChannelLayoutConfig::Stereo(), 48000, 480);
//   params.GetBufferDuration();  // 10 ms

#include <string>

#include "base/time/time.h"
#include "media/base/channel_layout_config.h"
#include "media/base/sample_format.h"

namespace media {

class AudioParameters {
 public:
  // A fixed underlying type: a value read from outside may be out of range,
  // and IsValid() must be able to say so.
  enum Format : int {
    AUDIO_FAKE = 0x000,             // Renders without a device, paced by a timer.
    AUDIO_PCM_LINEAR = 0x001,       // PCM with no latency requirement.
    AUDIO_PCM_LOW_LATENCY = 0x002,  // PCM for live work.
    AUDIO_FORMAT_LAST = AUDIO_PCM_LOW_LATENCY,
  };

  // Bit mask of processing the platform applies to a stream.
  enum PlatformEffectsMask {
    NO_EFFECTS = 0x0,
    ECHO_CANCELLER = 0x1,
    NOISE_SUPPRESSION = 0x2,
    AUTOMATIC_GAIN_CONTROL = 0x4,
  };

  static constexpr int kTelephoneSampleRate = 8000;
  static constexpr int kAudioCDSampleRate = 44100;

  // An invalid value: AUDIO_FAKE, NONE, rate and buffer size 0.
  AudioParameters();
  AudioParameters(Format format,
                  ChannelLayoutConfig channel_layout_config,
                  int sample_rate,
                  int frames_per_buffer);

  AudioParameters(const AudioParameters&) = default;
  AudioParameters& operator=(const AudioParameters&) = default;

  // What a caller uses when no device answers: stereo 44100 Hz fake output in
  // buffers of 100 ms, valid, so a graph can still render without a device.
  static AudioParameters UnavailableDeviceParams();

  void Reset(Format format,
             ChannelLayoutConfig channel_layout_config,
             int sample_rate,
             int frames_per_buffer);

  // A known format, 1 to 32 channels that agree with the layout, a rate of
  // 3000 to 768000 Hz, 1 to 768000 frames per buffer, known effects.
  bool IsValid() const;

  // "format: 2, channel_layout: STEREO, channels: 2, sample_rate: 48000,
  // frames_per_buffer: 480, effects: 0"
  std::string AsHumanReadableString() const;

  int GetBytesPerBuffer(SampleFormat fmt) const;
  int GetBytesPerFrame(SampleFormat fmt) const;
  double GetMicrosecondsPerFrame() const;
  // frames_per_buffer at sample_rate; zero for a rate of 0.
  base::TimeDelta GetBufferDuration() const;

  // Every field compared, the effects included.
  bool Equals(const AudioParameters& other) const;
  friend bool operator==(const AudioParameters& a, const AudioParameters& b) { return a.Equals(b); }

  Format format() const { return format_; }
  void set_format(Format format) { format_ = format; }
  ChannelLayout channel_layout() const { return channel_layout_config_.channel_layout(); }
  int channels() const { return channel_layout_config_.channels(); }
  const ChannelLayoutConfig& channel_layout_config() const { return channel_layout_config_; }
  void SetChannelLayoutConfig(ChannelLayoutConfig config) { channel_layout_config_ = config; }
  int sample_rate() const { return sample_rate_; }
  void set_sample_rate(int sample_rate) { sample_rate_ = sample_rate; }
  int frames_per_buffer() const { return frames_per_buffer_; }
  void set_frames_per_buffer(int frames_per_buffer) { frames_per_buffer_ = frames_per_buffer; }
  int effects() const { return effects_; }
  void set_effects(int effects) { effects_ = effects; }

 private:
  Format format_ = AUDIO_FAKE;
  ChannelLayoutConfig channel_layout_config_;
  int sample_rate_ = 0;
  int frames_per_buffer_ = 0;
  int effects_ = NO_EFFECTS;
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_PARAMETERS_H_
