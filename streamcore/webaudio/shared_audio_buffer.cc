// Copyright Orvo Studio authors.
#include "streamcore/webaudio/shared_audio_buffer.h"

#include <algorithm>

namespace blink {

SharedAudioBuffer::SharedAudioBuffer(float sample_rate, unsigned length,
                                     std::vector<scoped_refptr<Float32Array>> channels)
    : sample_rate_(sample_rate), length_(length), channels_(std::move(channels)) {}

void SharedAudioBuffer::Zero() {
  for (auto& channel : channels_) {
    std::fill_n(channel->Data(), channel->capacity(), 0.0f);
  }
}

}  // namespace blink
