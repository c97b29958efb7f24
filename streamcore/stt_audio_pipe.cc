// Copyright Orvo Studio authors.
#include "streamcore/stt_audio_pipe.h"

#include <cstdlib>
#include <new>

#include "base/check.h"

namespace streamcore {

void* SttAudioPipe::operator new(size_t size) {
  // Keeps the counters of producer and consumer on separate cache lines.
  void* p = std::aligned_alloc(alignof(SttAudioPipe), (size + alignof(SttAudioPipe) - 1) / alignof(SttAudioPipe) *
                                                          alignof(SttAudioPipe));
  CHECK(p);
  return p;
}

void SttAudioPipe::operator delete(void* ptr) {
  std::free(ptr);
}

SttAudioPipe::SttAudioPipe(base::TimeTicks capture_origin) : capture_origin_(capture_origin) {
  CHECK(!capture_origin_.is_null()) << "!capture_origin_.is_null()";
}

bool SttAudioPipe::Refusing(const SttCaptureGate& gate) const {
  return !gate.is_open() || !enabled_.load(std::memory_order_acquire) || blocked_.load(std::memory_order_acquire);
}

bool SttAudioPipe::TryWrite(const float* left, const float* right, int frames, base::TimeTicks capture_time,
                            const SttCaptureGate& gate) {
  if (Refusing(gate)) {
    return false;
  }
  if (!left || frames != kChunkFrames) {
    overflowed_.store(true, std::memory_order_release);
    blocked_.store(true, std::memory_order_release);
    return false;
  }
  const uint64_t w = write_count_.load(std::memory_order_relaxed);
  const uint64_t r = read_count_.load(std::memory_order_acquire);
  if (w - r >= kChunkCount) {
    overflowed_.store(true, std::memory_order_release);
    blocked_.store(true, std::memory_order_release);
    return false;
  }
  Chunk& chunk = ring_[w % kChunkCount];
  chunk.capture_time = capture_time;
  for (int i = 0; i < kChunkFrames; ++i) {
    chunk.samples[2 * i] = left[i];
    chunk.samples[2 * i + 1] = right ? right[i] : left[i];
  }
  // A chunk copied while the gate closed or the pipe was disabled is not
  // published.
  if (Refusing(gate)) {
    return false;
  }
  write_count_.store(w + 1, std::memory_order_release);
  return true;
}

size_t SttAudioPipe::Drain(absl::FunctionRef<void(const Chunk&)> fn) {
  const uint64_t r = read_count_.load(std::memory_order_relaxed);
  const uint64_t w = write_count_.load(std::memory_order_acquire);
  if (w <= r) {
    return 0;
  }
  for (uint64_t c = r; c < w; ++c) {
    fn(ring_[c % kChunkCount]);
    read_count_.store(c + 1, std::memory_order_release);
  }
  return static_cast<size_t>(w - r);
}

void SttAudioPipe::Clear() {
  read_count_.store(write_count_.load(std::memory_order_acquire), std::memory_order_release);
}

void SttAudioPipe::Reset() {
  Clear();
  overflowed_.store(false, std::memory_order_release);
  if (enabled_.load(std::memory_order_acquire)) {
    blocked_.store(false, std::memory_order_release);
  }
}

void SttAudioPipe::Disable() {
  enabled_.store(false, std::memory_order_release);
  blocked_.store(true, std::memory_order_release);
}

}  // namespace streamcore
