// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_H_

// A ring of audio between a producer that pushes blocks of one fixed size and
// a consumer that pulls blocks of another. Neither side waits: a pull that
// finds too little data is completed with silence (underflow; the FIFO is
// then empty), a push that finds too little room overwrites the oldest data
// (overflow; the FIFO is then full). Both are counted.
//
// Misuse (a push of the wrong size, a pull larger than its bus or the FIFO,
// a FIFO longer than 65536 frames) stops the process.
// Threading: push and pull may run on different threads; every operation
// holds the FIFO's priority-inheriting lock for its whole duration and
// allocates nothing.

#include <cstddef>
#include <cstdint>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/platform/audio/priority_inheriting_lock.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics.h"

namespace blink {

class AudioBus;

class PushPullFIFO {
 public:
  static constexpr unsigned kMaxFIFOLength = 65536;

  struct StateForTest {
    unsigned fifo_length;
    unsigned number_of_channels;
    unsigned frames_available;
    size_t index_read;
    size_t index_write;
    unsigned overflow_count;
    unsigned underflow_count;
  };

  PushPullFIFO(unsigned number_of_channels, uint32_t fifo_length, unsigned render_quantum_frames);
  PushPullFIFO(const PushPullFIFO&) = delete;
  PushPullFIFO& operator=(const PushPullFIFO&) = delete;
  ~PushPullFIFO();

  void Push(const AudioBus* input_bus);
  // Fills the first `frames_requested` frames of `output_bus` and returns
  // how many frames the producer should add so that the next pull of the
  // same size can be served (0 when enough remain).
  size_t Pull(AudioBus* output_bus, uint32_t frames_requested);

  uint32_t length() const { return fifo_length_; }
  unsigned GetFramesAvailable();
  PushPullFIFOMetrics TakeAndResetMetrics();
  StateForTest GetStateForTest();

 private:
  const uint32_t fifo_length_;
  const unsigned render_quantum_frames_;
  unsigned overflow_count_ = 0;
  unsigned underflow_count_ = 0;

  PriorityInheritingLock lock_;
  PushPullFIFOMetrics metrics_;
  unsigned frames_available_ = 0;
  size_t index_read_ = 0;
  size_t index_write_ = 0;
  scoped_refptr<AudioBus> fifo_bus_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_H_
