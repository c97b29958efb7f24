// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_
#define STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_

// The audio engine's heap, kept apart from the rest of the process: a buffer
// partition for container storage, a fast-malloc partition for engine objects
// and an optional array-buffer partition. Each partition sits on the system
// allocator and counts the bytes it has committed, so that an allocation
// failure can be classified by the engine's own footprint.
//
// Guarantees: a partition allocation either succeeds or ends the process
// through one of nine out-of-memory functions named by the committed size
// (crash reports then group by footprint). Buffer allocations are handed the
// capacity BufferPotentialCapacity() promises.
// Threading: every function is safe from any thread; Initialize() runs once,
// on the main thread, before other threads exist.
// Ownership: the partitions live until the process ends.

#include <cstddef>
#include <cstdint>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"

namespace WTF {

class PartitionStatsDumper;

class Partitions {
 public:
  // Once per process; later calls do nothing.
  static void Initialize();
  static bool IsInitialized();

  // Requires Initialize(); may run once (both fatal checks). Nothing in the
  // application creates it.
  static void InitializeArrayBufferPartition();
  static bool ArrayBufferPartitionInitialized();

  static void* BufferMalloc(size_t size, const char* type_name);
  // Null when the reallocation fails; `ptr` then stays valid.
  static void* BufferTryRealloc(void* ptr, size_t size, const char* type_name);
  static void BufferFree(void* ptr);
  // The bytes a request of `size` actually gets (0 is taken as 1): the slot
  // size of its bucket, whole pages above the direct-map threshold.
  static size_t BufferPotentialCapacity(size_t size);

  // Before Initialize() these use the system allocator directly; nothing may
  // allocate before initialisation and free after it.
  static void* FastMalloc(size_t size, const char* type_name);
  static void* FastZeroedMalloc(size_t size, const char* type_name);
  static void FastFree(void* ptr);

  // Sums over the existing partitions.
  static size_t TotalSizeOfCommittedPages();
  static size_t TotalActiveBytes();

  // Reports each existing partition to `dumper` under the names
  // "fast_malloc", "array_buffer" and "buffer", in that order. The
  // partitions keep no per-bucket figures, so a detailed dump reports the
  // same totals as a light one.
  static void DumpMemoryStats(bool is_light_dump, PartitionStatsDumper* dumper);

  // Main thread only (fatal check). The partitions sit on the system
  // allocator, which returns memory itself: nothing periodic is scheduled and
  // the runner is released at once.
  static void StartMemoryReclaimer(scoped_refptr<base::SequencedTaskRunner> task_runner);
  // The partitions have no foreground or background tuning: no action.
  static void AdjustPartitionsForForeground() {}
  static void AdjustPartitionsForBackground() {}

  // Never returns. Public so tests can drive the classification.
  [[noreturn]] static void HandleOutOfMemory(size_t size);
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_
