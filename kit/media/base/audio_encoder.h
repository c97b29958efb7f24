// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_ENCODER_H_
#define MEDIA_BASE_AUDIO_ENCODER_H_

// What an audio encoder is asked to make. Only the options record: the
// encoders themselves live with their users.
// A plain value; any thread.

#include <optional>

namespace media {

// The numbers follow the media kit's audio codec list; never renumber.
enum class AudioCodec {
  kUnknown = 0,
  kAAC = 1,
  kMP3 = 2,
  kOpus = 12,
};

class AudioEncoder {
 public:
  struct Options {
    AudioCodec codec = AudioCodec::kUnknown;
    // Bits per second; absent: the encoder's default.
    std::optional<int> bitrate;
    int channels = 0;
    int sample_rate = 0;
  };
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_ENCODER_H_
