// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_ARRAY_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_ARRAY_H_

// Zero-filled, 32-byte aligned sample storage from the engine's fast-malloc
// partition. Sizes beyond 2^32 / sizeof(T) and allocation failures stop the
// process. Not copyable; one thread at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/check.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace blink {

template <typename T>
class AudioArray {
 public:
  AudioArray() = default;
  explicit AudioArray(size_t n) { Allocate(n); }
  AudioArray(const AudioArray&) = delete;
  AudioArray& operator=(const AudioArray&) = delete;
  ~AudioArray() { WTF::Partitions::FastFree(allocation_); }

  // Releases any earlier storage, then takes n zeroed elements.
  void Allocate(size_t n) {
    CHECK(n <= std::numeric_limits<unsigned>::max() / sizeof(T))
        << "n <= std::numeric_limits<unsigned>::max() / sizeof(T)";
    WTF::Partitions::FastFree(allocation_);
    allocation_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    const size_t bytes = n * sizeof(T) + kAlignment;
    allocation_ = WTF::Partitions::FastZeroedMalloc(bytes, "AudioArray");
    CHECK(allocation_) << "allocation_";
    const uintptr_t p = reinterpret_cast<uintptr_t>(allocation_);
    data_ = reinterpret_cast<T*>((p + kAlignment - 1) & ~static_cast<uintptr_t>(kAlignment - 1));
    size_ = n;
  }

  T* Data() { return data_; }
  const T* Data() const { return data_; }
  size_t size() const { return size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

  void Zero() {
    if (data_) {
      std::memset(data_, 0, sizeof(T) * size_);
    }
  }

 private:
  static constexpr size_t kAlignment = 32;
  void* allocation_ = nullptr;
  T* data_ = nullptr;
  size_t size_ = 0;
};

using AudioFloatArray = AudioArray<float>;

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_ARRAY_H_
