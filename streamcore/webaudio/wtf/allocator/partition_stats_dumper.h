// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_STATS_DUMPER_H_
#define STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_STATS_DUMPER_H_

// Receives the memory figures of the engine's partitions from
// Partitions::DumpMemoryStats, one call per existing partition.
// Threading: called synchronously on the dumping thread.

#include <cstddef>

namespace WTF {

struct PartitionMemoryStats {
  // Bytes the partition holds from the system.
  size_t total_committed_bytes = 0;
  // Bytes of live allocations.
  size_t total_active_bytes = 0;
};

class PartitionStatsDumper {
 public:
  virtual ~PartitionStatsDumper() = default;
  virtual void PartitionDumpTotals(const char* partition_name, const PartitionMemoryStats& stats) = 0;
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITION_STATS_DUMPER_H_
