// Copyright Orvo Studio authors.
#include "media/base/audio_parameters.h"

#include <sstream>

#include "media/base/limits.h"

namespace media {

namespace {
constexpr int kAllEffects = AudioParameters::ECHO_CANCELLER | AudioParameters::NOISE_SUPPRESSION |
                            AudioParameters::AUTOMATIC_GAIN_CONTROL;
}  // namespace

AudioParameters::AudioParameters() = default;

AudioParameters::AudioParameters(Format format,
                                 ChannelLayoutConfig channel_layout_config,
                                 int sample_rate,
                                 int frames_per_buffer) {
  Reset(format, channel_layout_config, sample_rate, frames_per_buffer);
}

// static
AudioParameters AudioParameters::UnavailableDeviceParams() {
  return AudioParameters(AUDIO_FAKE, ChannelLayoutConfig::Stereo(), kAudioCDSampleRate,
                         kAudioCDSampleRate / 10);
}

void AudioParameters::Reset(Format format,
                            ChannelLayoutConfig channel_layout_config,
                            int sample_rate,
                            int frames_per_buffer) {
  format_ = format;
  channel_layout_config_ = channel_layout_config;
  sample_rate_ = sample_rate;
  frames_per_buffer_ = frames_per_buffer;
  effects_ = NO_EFFECTS;
}

bool AudioParameters::IsValid() const {
  const ChannelLayout layout = channel_layout();
  const bool layout_agrees = layout == CHANNEL_LAYOUT_DISCRETE ||
                             (layout > CHANNEL_LAYOUT_UNSUPPORTED && layout <= CHANNEL_LAYOUT_MAX &&
                              ChannelLayoutToChannelCount(layout) == channels());
  return format_ >= AUDIO_FAKE && format_ <= AUDIO_FORMAT_LAST && channels() > 0 &&
         channels() <= limits::kMaxChannels && layout_agrees &&
         sample_rate_ >= limits::kMinSampleRate && sample_rate_ <= limits::kMaxSampleRate &&
         frames_per_buffer_ > 0 && frames_per_buffer_ <= limits::kMaxSamplesPerPacket &&
         (effects_ & ~kAllEffects) == 0;
}

std::string AudioParameters::AsHumanReadableString() const {
  std::ostringstream s;
  s << "format: " << static_cast<int>(format_)
    << ", channel_layout: " << ChannelLayoutToString(channel_layout())
    << ", channels: " << channels() << ", sample_rate: " << sample_rate_
    << ", frames_per_buffer: " << frames_per_buffer_ << ", effects: " << effects_;
  return s.str();
}

int AudioParameters::GetBytesPerBuffer(SampleFormat fmt) const {
  return GetBytesPerFrame(fmt) * frames_per_buffer_;
}

int AudioParameters::GetBytesPerFrame(SampleFormat fmt) const {
  return channels() * SampleFormatToBytesPerChannel(fmt);
}

double AudioParameters::GetMicrosecondsPerFrame() const {
  if (sample_rate_ <= 0) {
    return 0.0;
  }
  return static_cast<double>(base::Time::kMicrosecondsPerSecond) / sample_rate_;
}

base::TimeDelta AudioParameters::GetBufferDuration() const {
  if (sample_rate_ <= 0) {
    return base::TimeDelta();
  }
  return base::Microseconds(static_cast<int64_t>(frames_per_buffer_ *
                                                 base::Time::kMicrosecondsPerSecond /
                                                 static_cast<double>(sample_rate_)));
}

bool AudioParameters::Equals(const AudioParameters& other) const {
  return format_ == other.format_ && channel_layout_config_ == other.channel_layout_config_ &&
         sample_rate_ == other.sample_rate_ && frames_per_buffer_ == other.frames_per_buffer_ &&
         effects_ == other.effects_;
}

}  // namespace media
