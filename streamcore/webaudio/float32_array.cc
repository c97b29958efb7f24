// Copyright Orvo Studio authors.
#include "streamcore/webaudio/float32_array.h"

namespace blink {

Float32Array::Float32Array(size_t capacity, size_t size)
    : data_(std::make_unique<float[]>(capacity)), capacity_(capacity), size_(size) {}

// static
scoped_refptr<Float32Array> Float32Array::Create(size_t size) {
  return base::WrapRefCounted(new Float32Array(size, size));
}

// static
scoped_refptr<Float32Array> Float32Array::CreateWithCapacity(size_t capacity) {
  return base::WrapRefCounted(new Float32Array(capacity, 0));
}

}  // namespace blink
