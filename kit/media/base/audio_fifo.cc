// Copyright Orvo Studio authors.
#include "media/base/audio_fifo.h"

#include <cstring>

#include "base/check.h"

namespace media {

AudioFifo::AudioFifo(int channels, int frames) : audio_bus_(AudioBus::Create(channels, frames)), max_frames_(frames) {}

AudioFifo::~AudioFifo() = default;

void AudioFifo::Push(const AudioBus* source) {
  Push(source, source->frames());
}

void AudioFifo::Push(const AudioBus* source, int frames) {
  CHECK(source->channels() == audio_bus_->channels()) << "source->channels() == audio_bus_->channels()";
  CHECK(frames >= 0 && frames <= source->frames());
  CHECK(frames + this->frames() <= max_frames_) << "frames + frames() <= max_frames_";
  const int first = std::min(frames, max_frames_ - write_pos_);
  for (int ch = 0; ch < source->channels(); ++ch) {
    std::memcpy(audio_bus_->channel(ch) + write_pos_, source->channel(ch), sizeof(float) * first);
    std::memcpy(audio_bus_->channel(ch), source->channel(ch) + first, sizeof(float) * (frames - first));
  }
  frames_pushed_ += frames;
  write_pos_ = (write_pos_ + frames) % max_frames_;
}

void AudioFifo::Consume(AudioBus* destination, int start_frame, int frames_to_consume) {
  CHECK(destination->channels() == audio_bus_->channels()) << "destination->channels() == audio_bus_->channels()";
  CHECK(frames_to_consume >= 0 && frames_to_consume <= frames()) << "frames_to_consume <= frames()";
  CHECK(start_frame >= 0 && start_frame + frames_to_consume <= destination->frames());
  const int first = std::min(frames_to_consume, max_frames_ - read_pos_);
  for (int ch = 0; ch < destination->channels(); ++ch) {
    std::memcpy(destination->channel(ch) + start_frame, audio_bus_->channel(ch) + read_pos_, sizeof(float) * first);
    std::memcpy(destination->channel(ch) + start_frame + first, audio_bus_->channel(ch),
                sizeof(float) * (frames_to_consume - first));
  }
  frames_consumed_ += frames_to_consume;
  read_pos_ = (read_pos_ + frames_to_consume) % max_frames_;
}

void AudioFifo::Clear() {
  frames_pushed_ = frames_consumed_ = 0;
  read_pos_ = write_pos_ = 0;
}

}  // namespace media
