// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/push_pull_fifo.h"

#include <algorithm>
#include <cstring>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

PushPullFIFO::PushPullFIFO(unsigned number_of_channels, uint32_t fifo_length, unsigned render_quantum_frames)
    : fifo_length_(fifo_length), render_quantum_frames_(render_quantum_frames) {
  CHECK(fifo_length_ <= kMaxFIFOLength) << "fifo_length_ <= kMaxFIFOLength";
  fifo_bus_ = AudioBus::Create(number_of_channels, fifo_length_);
}

PushPullFIFO::~PushPullFIFO() = default;

void PushPullFIFO::Push(const AudioBus* input_bus) {
  PriorityInheritingAutoLock locker(lock_);
  CHECK(input_bus) << "input_bus";
  CHECK(input_bus->length() == render_quantum_frames_) << "input_bus->length() == render_quantum_frames_";
  CHECK(input_bus->length() <= fifo_length_) << "input_bus->length() <= fifo_length_";
  CHECK(index_write_ < fifo_length_) << "index_write_ < fifo_length_";

  const size_t remainder = fifo_length_ - index_write_;
  const unsigned block = input_bus->length();
  for (unsigned i = 0; i < fifo_bus_->NumberOfChannels(); ++i) {
    float* fifo = fifo_bus_->Channel(i)->MutableData();
    const float* input = input_bus->Channel(i)->Data();
    if (remainder < block) {
      std::memcpy(fifo + index_write_, input, sizeof(float) * remainder);
      std::memcpy(fifo, input + remainder, sizeof(float) * (block - remainder));
    } else {
      std::memcpy(fifo + index_write_, input, sizeof(float) * block);
    }
  }
  index_write_ = (index_write_ + block) % fifo_length_;

  if (fifo_length_ - frames_available_ < block) {
    // The oldest frames are gone; the ring holds the newest FIFO length.
    const unsigned overflowed = block + frames_available_ - fifo_length_;
    index_read_ = index_write_;
    ++overflow_count_;
    ++metrics_.overflow_count;
    metrics_.overflow_frames += overflowed;
  }
  frames_available_ = std::min(fifo_length_, frames_available_ + block);
}

size_t PushPullFIFO::Pull(AudioBus* output_bus, uint32_t frames_requested) {
  PriorityInheritingAutoLock locker(lock_);
  CHECK(output_bus) << "output_bus";
  CHECK(frames_requested <= output_bus->length()) << "frames_requested <= output_bus->length()";
  CHECK(frames_requested <= fifo_length_) << "frames_requested <= fifo_length_";
  CHECK(index_read_ < fifo_length_) << "index_read_ < fifo_length_";

  const size_t remainder = fifo_length_ - index_read_;
  const unsigned frames_to_fill = std::min(frames_available_, frames_requested);
  for (unsigned i = 0; i < fifo_bus_->NumberOfChannels(); ++i) {
    const float* fifo = fifo_bus_->Channel(i)->Data();
    float* output = output_bus->Channel(i)->MutableData();
    if (remainder < frames_to_fill) {
      std::memcpy(output, fifo + index_read_, sizeof(float) * remainder);
      std::memcpy(output + remainder, fifo, sizeof(float) * (frames_to_fill - remainder));
    } else {
      std::memcpy(output, fifo + index_read_, sizeof(float) * frames_to_fill);
    }
    if (frames_available_ < frames_requested) {
      std::memset(output + frames_to_fill, 0, sizeof(float) * (frames_requested - frames_to_fill));
    }
  }
  index_read_ = (index_read_ + frames_to_fill) % fifo_length_;

  if (frames_available_ < frames_requested) {
    index_write_ = index_read_;
    ++underflow_count_;
    ++metrics_.underflow_count;
    metrics_.underflow_frames += frames_requested - frames_to_fill;
  }
  frames_available_ -= frames_to_fill;
  return frames_requested > frames_available_ ? frames_requested - frames_available_ : 0;
}

unsigned PushPullFIFO::GetFramesAvailable() {
  PriorityInheritingAutoLock locker(lock_);
  return frames_available_;
}

PushPullFIFOMetrics PushPullFIFO::TakeAndResetMetrics() {
  PriorityInheritingAutoLock locker(lock_);
  PushPullFIFOMetrics taken = metrics_;
  metrics_ = PushPullFIFOMetrics();
  return taken;
}

PushPullFIFO::StateForTest PushPullFIFO::GetStateForTest() {
  PriorityInheritingAutoLock locker(lock_);
  return {fifo_length_, fifo_bus_->NumberOfChannels(), frames_available_, index_read_, index_write_,
          overflow_count_, underflow_count_};
}

}  // namespace blink
