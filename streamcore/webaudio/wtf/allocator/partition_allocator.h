// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_ALLOCATOR_H_
#define STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_ALLOCATOR_H_

// Where the storage of engine containers (vectors, hash tables, deques)
// comes from: always the buffer partition, never the fast-malloc one. A
// container grows to QuantizedSize() elements, the whole slot it gets
// anyway, so it reallocates less often.
// Threading: any thread. Requires Partitions::Initialize().
//
//   size_t capacity = PartitionAllocator::QuantizedSize<float>(1000);
//   float* data = PartitionAllocator::AllocateVectorBacking<float>(capacity * sizeof(float));
//   ...
//   PartitionAllocator::FreeVectorBacking(data);

#include <cstddef>
#include <limits>

#include "base/check.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace WTF {

class PartitionAllocator {
 public:
  // The number of `T`s a backing for `count` of them really holds.
  template <typename T>
  static size_t QuantizedSize(size_t count) {
    CHECK(count <= std::numeric_limits<size_t>::max() / sizeof(T)) << "count <= MaxElementCountInBackingStore<T>()";
    return Partitions::BufferPotentialCapacity(count * sizeof(T)) / sizeof(T);
  }

  static void* AllocateBacking(size_t size, const char* type_name) {
    return Partitions::BufferMalloc(size, type_name);
  }
  static void FreeBacking(void* address) { Partitions::BufferFree(address); }

  template <typename T>
  static T* AllocateVectorBacking(size_t size) {
    return static_cast<T*>(AllocateBacking(size, TypeName<T>()));
  }
  template <typename T>
  static void FreeVectorBacking(T* address) {
    FreeBacking(address);
  }

 private:
  template <typename T>
  static const char* TypeName() {
    return "PartitionAllocator::allocateVectorBacking";
  }
};

template <>
inline const char* PartitionAllocator::TypeName<char>() {
  return "PartitionAllocator::allocateVectorBacking<char>";
}

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_ALLOCATOR_H_
