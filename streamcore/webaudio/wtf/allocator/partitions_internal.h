// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_INTERNAL_H_
#define STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_INTERNAL_H_

// The out-of-memory ends of the partitions, one per committed-size class.

#include <cstddef>

namespace WTF::internal {

using OutOfMemoryFunction = void (*)(size_t size);

[[noreturn]] void PartitionsOutOfMemoryUsing2G(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing1G(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing512M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing256M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing128M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing64M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing32M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsing16M(size_t size);
[[noreturn]] void PartitionsOutOfMemoryUsingLessThan16M(size_t size);

// The function an out-of-memory with `committed` bytes in the partitions ends in.
OutOfMemoryFunction OutOfMemoryFunctionFor(size_t committed);

}  // namespace WTF::internal

#endif  // STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_INTERNAL_H_
