// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_FIFO_H_
#define MEDIA_BASE_AUDIO_FIFO_H_

// A first-in first-out ring of planar audio frames of a fixed capacity.
// Pushing more than the free room, or consuming more than is held, is the
// caller's bug and stops the process: callers check frames() first.
// Threading: one thread at a time (callers lock). Allocates only at
// construction.

#include <memory>

#include "media/base/audio_bus.h"

namespace media {

class AudioFifo {
 public:
  AudioFifo(int channels, int frames);
  AudioFifo(const AudioFifo&) = delete;
  AudioFifo& operator=(const AudioFifo&) = delete;
  ~AudioFifo();

  // Appends every frame of `source` (same channel count).
  void Push(const AudioBus* source);
  // Appends the first `frames` frames of `source`.
  void Push(const AudioBus* source, int frames);
  // Moves `frames_to_consume` frames into `destination` from `start_frame` on.
  void Consume(AudioBus* destination, int start_frame, int frames_to_consume);
  void Clear();

  int frames() const { return frames_pushed_ - frames_consumed_; }
  int max_frames() const { return max_frames_; }

 private:
  std::unique_ptr<AudioBus> audio_bus_;
  const int max_frames_;
  int frames_pushed_ = 0;
  int frames_consumed_ = 0;
  int read_pos_ = 0;
  int write_pos_ = 0;
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_FIFO_H_
