// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_FLOAT32_ARRAY_H_
#define STREAMCORE_WEBAUDIO_FLOAT32_ARRAY_H_

// A shared array of floats: an audio buffer's channel, read by the render
// side through the same reference. Storage is always zero-filled, also when
// the array is made with capacity only (size 0), so whatever reads the
// storage before anyone writes it reads silence.
// Threading: reference counting is thread-safe; the samples are not
// guarded: fill an array before handing it to a source.

#include <cstddef>
#include <memory>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"

namespace blink {

class Float32Array : public base::RefCountedThreadSafe<Float32Array> {
 public:
  // `size` zeroed elements.
  static scoped_refptr<Float32Array> Create(size_t size);
  // Zeroed storage for `capacity` elements, size 0.
  static scoped_refptr<Float32Array> CreateWithCapacity(size_t capacity);

  float* Data() { return data_.get(); }
  const float* Data() const { return data_.get(); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }

 private:
  friend class base::RefCountedThreadSafe<Float32Array>;
  Float32Array(size_t capacity, size_t size);
  ~Float32Array() = default;

  std::unique_ptr<float[]> data_;
  size_t capacity_;
  size_t size_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_FLOAT32_ARRAY_H_
