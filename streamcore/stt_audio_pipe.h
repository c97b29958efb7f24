// Copyright Orvo Studio authors.
#ifndef STREAMCORE_STT_AUDIO_PIPE_H_
#define STREAMCORE_STT_AUDIO_PIPE_H_

// Carries the captioned track's audio from the audio render thread to the
// speech-to-text thread: a fixed ring of 188 chunks of 128 stereo frames
// (about 0.5 s at 48 kHz), single producer and single consumer, that never
// blocks, allocates or locks on the producer side. A full ring or an
// unusable write drops the chunk and blocks further writes until the
// consumer resets the pipe (a discontinuity it can see); pending chunks are
// never overwritten. The gate lets the caption service stop writes at once
// before it detaches its tap.
//
// Threading: TryWrite on the render thread; Drain, Clear, Reset and the
// queries on the consumer's thread; Disable and construction anywhere.
// Ownership: both classes reference counted across threads.

#include <atomic>
#include <cstdint>

#include <absl/functional/function_ref.h>
#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace streamcore {

class SttCaptureGate : public base::RefCountedThreadSafe<SttCaptureGate> {
 public:
  SttCaptureGate() = default;
  bool is_open() const { return open_.load(std::memory_order_acquire); }
  void Close() { open_.store(false, std::memory_order_release); }
  // The caption service never reopens a gate; a tap may be paused and resumed.
  void Open() { open_.store(true, std::memory_order_release); }

 private:
  friend class base::RefCountedThreadSafe<SttCaptureGate>;
  ~SttCaptureGate() = default;
  std::atomic<bool> open_{true};
};

class alignas(128) SttAudioPipe : public base::RefCountedThreadSafe<SttAudioPipe> {
 public:
  static constexpr int kChunkFrames = 128;
  static constexpr uint64_t kChunkCount = 188;

  struct Chunk {
    float samples[2 * kChunkFrames];  // Interleaved left, right.
    base::TimeTicks capture_time;
  };

  explicit SttAudioPipe(base::TimeTicks capture_origin);
  SttAudioPipe(const SttAudioPipe&) = delete;
  SttAudioPipe& operator=(const SttAudioPipe&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  // True when the chunk was published. `right` may be null (mono).
  bool TryWrite(const float* left, const float* right, int frames, base::TimeTicks capture_time,
                const SttCaptureGate& gate);
  // Calls `fn` once per pending chunk, oldest first; returns how many.
  size_t Drain(absl::FunctionRef<void(const Chunk&)> fn);
  void Clear();
  void Reset();
  void Disable();

  base::TimeTicks capture_origin() const { return capture_origin_; }
  bool overflowed() const { return overflowed_.load(std::memory_order_acquire); }

 private:
  friend class base::RefCountedThreadSafe<SttAudioPipe>;
  ~SttAudioPipe() = default;
  bool Refusing(const SttCaptureGate& gate) const;

  const base::TimeTicks capture_origin_;
  Chunk ring_[kChunkCount];
  std::atomic<uint64_t> write_count_{0};
  std::atomic<uint64_t> read_count_{0};
  std::atomic<bool> enabled_{true};
  std::atomic<bool> blocked_{false};
  std::atomic<bool> overflowed_{false};
};

}  // namespace streamcore

#endif  // STREAMCORE_STT_AUDIO_PIPE_H_
