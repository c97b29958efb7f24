// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_channel.h"

#include <cstring>

#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {

AudioChannel::AudioChannel(unsigned length)
    : length_(length), mem_buffer_(std::make_unique<AudioFloatArray>(length)), silent_(true) {}

AudioChannel::AudioChannel(float* storage, unsigned length)
    : length_(length), raw_pointer_(storage), silent_(false) {}

void AudioChannel::Set(float* storage, unsigned length) {
  mem_buffer_.reset();
  raw_pointer_ = storage;
  length_ = length;
  ClearSilentFlag();
}

void AudioChannel::ResizeSmaller(unsigned new_length) {
  CHECK(new_length <= length_) << "new_length <= length_";
  length_ = new_length;
}

void AudioChannel::Zero() {
  if (silent_) {
    return;
  }
  silent_ = true;
  if (mem_buffer_) {
    mem_buffer_->Zero();
  } else if (raw_pointer_) {
    std::memset(raw_pointer_, 0, sizeof(float) * length_);
  }
}

void AudioChannel::CopyFrom(const AudioChannel* source) {
  CHECK(source);
  if (source->IsSilent()) {
    Zero();
    return;
  }
  CHECK(source->length() >= length_);
  std::memcpy(MutableData(), source->Data(), sizeof(float) * length_);
}

void AudioChannel::CopyFromRange(const AudioChannel* source, unsigned start_frame, unsigned end_frame) {
  CHECK(source);
  CHECK(start_frame < end_frame && end_frame <= source->length());
  const unsigned range = end_frame - start_frame;
  CHECK(range <= length_);
  if (source->IsSilent() && IsSilent()) {
    return;
  }
  if (source->IsSilent()) {
    if (range == length_) {
      Zero();
    } else {
      std::memset(MutableData(), 0, sizeof(float) * range);
    }
    return;
  }
  std::memcpy(MutableData(), source->Data() + start_frame, sizeof(float) * range);
}

void AudioChannel::SumFrom(const AudioChannel* source) {
  CHECK(source);
  if (source->IsSilent()) {
    return;
  }
  CHECK(source->length() >= length_);
  if (IsSilent()) {
    CopyFrom(source);
    return;
  }
  vector_math::Vadd(source->Data(), 1, Data(), 1, MutableData(), 1, length_);
}

void AudioChannel::Scale(float scale) {
  if (IsSilent()) {
    return;
  }
  vector_math::Vsmul(Data(), 1, scale, MutableData(), 1, length_);
}

float AudioChannel::MaxAbsValue() const {
  if (IsSilent()) {
    return 0.0f;
  }
  float max = 0.0f;
  vector_math::Vmaxmgv(Data(), 1, &max, length_);
  return max;
}

}  // namespace blink
