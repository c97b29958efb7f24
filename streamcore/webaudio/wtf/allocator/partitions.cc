// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/allocator/partitions.h"

#include <errno.h>

#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/check.h"
#include "base/process/memory.h"
#include "streamcore/webaudio/wtf/allocator/partition_stats_dumper.h"
#include "streamcore/webaudio/wtf/allocator/partitions_internal.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace WTF {

namespace {

// Keeps a value alive on the stack so a crash dump shows it.
inline void Alias(const void* var) {
  asm volatile("" : : "r"(var) : "memory");
}

// Sizes above this are mapped directly and rounded to whole pages; below it
// every request is rounded up to one of four buckets per power of two, so
// containers that grow to the slot size reallocate less often.
constexpr size_t kDirectMapThreshold = 1 << 20;
constexpr size_t kSmallestBucket = 16;

// One partition: the system allocator with a committed-bytes counter. The
// counter uses malloc_usable_size so that frees count what was committed.
class Partition {
 public:
  void* Alloc(size_t size, bool zero) {
    void* p = zero ? std::calloc(1, size) : std::malloc(size);
    if (p) {
      committed_.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    }
    return p;
  }
  void* Realloc(void* ptr, size_t size) {
    const size_t before = ptr ? malloc_usable_size(ptr) : 0;
    void* p = std::realloc(ptr, size);
    if (p) {
      committed_.fetch_sub(before, std::memory_order_relaxed);
      committed_.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    }
    return p;
  }
  void Free(void* ptr) {
    if (!ptr) {
      return;
    }
    committed_.fetch_sub(malloc_usable_size(ptr), std::memory_order_relaxed);
    std::free(ptr);
  }
  size_t committed() const { return committed_.load(std::memory_order_relaxed); }

 private:
  std::atomic<size_t> committed_{0};
};

std::atomic<bool> g_initialized{false};
std::atomic<Partition*> g_buffer_root{nullptr};
std::atomic<Partition*> g_fast_malloc_root{nullptr};
std::atomic<Partition*> g_array_buffer_root{nullptr};

Partition* BufferRoot() {
  Partition* root = g_buffer_root.load(std::memory_order_acquire);
  CHECK(root) << "Partitions::Initialize";
  return root;
}

}  // namespace

// The nine ends of an out-of-memory, one per committed-size class. They must
// stay distinct functions in the binary (noinline here, -fno-ipa-icf for this
// file in the build) or crash reports would merge the classes.
#define PARTITIONS_OOM_FUNCTION(name, tag)                 \
  __attribute__((noinline)) void name(size_t size) {      \
    size_t size_class = tag;                               \
    Alias(&size_class);                       \
    base::TerminateBecauseOutOfMemory(size);               \
  }

namespace internal {

PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing2G, 2048)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing1G, 1024)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing512M, 512)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing256M, 256)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing128M, 128)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing64M, 64)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing32M, 32)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsing16M, 16)
PARTITIONS_OOM_FUNCTION(PartitionsOutOfMemoryUsingLessThan16M, 0)
}  // namespace internal
#undef PARTITIONS_OOM_FUNCTION

// static
void Partitions::Initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_buffer_root.store(new Partition(), std::memory_order_release);
    g_fast_malloc_root.store(new Partition(), std::memory_order_release);
    g_initialized.store(true, std::memory_order_release);
  });
}

// static
bool Partitions::IsInitialized() {
  return g_initialized.load(std::memory_order_acquire);
}

// static
void Partitions::InitializeArrayBufferPartition() {
  CHECK(IsInitialized()) << "initialized_";
  CHECK(!ArrayBufferPartitionInitialized()) << "!ArrayBufferPartitionInitialized()";
  g_array_buffer_root.store(new Partition(), std::memory_order_release);
}

// static
bool Partitions::ArrayBufferPartitionInitialized() {
  return g_array_buffer_root.load(std::memory_order_acquire) != nullptr;
}

// static
size_t Partitions::BufferPotentialCapacity(size_t size) {
  if (size == 0) {
    size = 1;
  }
  if (size > kDirectMapThreshold) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
  }
  if (size <= kSmallestBucket) {
    return kSmallestBucket;
  }
  // Four buckets per power of two: 2^k, 1.25, 1.5, 1.75 × 2^k.
  const int order = 63 - __builtin_clzll(size - 1);  // 2^order < size <= 2^(order+1)
  const size_t base = size_t{1} << order;
  const size_t step = base / 4;
  return (size - base + step - 1) / step * step + base;
}

// static
void* Partitions::BufferMalloc(size_t size, const char* /*type_name*/) {
  void* p = BufferRoot()->Alloc(BufferPotentialCapacity(size), /*zero=*/false);
  if (!p) {
    HandleOutOfMemory(size);
  }
  return p;
}

// static
void* Partitions::BufferTryRealloc(void* ptr, size_t size, const char* /*type_name*/) {
  return BufferRoot()->Realloc(ptr, BufferPotentialCapacity(size));
}

// static
void Partitions::BufferFree(void* ptr) {
  BufferRoot()->Free(ptr);
}

// static
void* Partitions::FastMalloc(size_t size, const char* /*type_name*/) {
  Partition* root = g_fast_malloc_root.load(std::memory_order_acquire);
  void* p = root ? root->Alloc(size, /*zero=*/false) : std::malloc(size);
  if (!p) {
    HandleOutOfMemory(size);
  }
  return p;
}

// static
void* Partitions::FastZeroedMalloc(size_t size, const char* /*type_name*/) {
  Partition* root = g_fast_malloc_root.load(std::memory_order_acquire);
  void* p = root ? root->Alloc(size, /*zero=*/true) : std::calloc(1, size);
  if (!p) {
    HandleOutOfMemory(size);
  }
  return p;
}

// static
void Partitions::FastFree(void* ptr) {
  Partition* root = g_fast_malloc_root.load(std::memory_order_acquire);
  if (root) {
    root->Free(ptr);
  } else {
    std::free(ptr);
  }
}

namespace {

// Adds up the totals of every partition; a light dump is enough.
class TotalsDumper : public PartitionStatsDumper {
 public:
  void PartitionDumpTotals(const char*, const PartitionMemoryStats& stats) override {
    committed += stats.total_committed_bytes;
    active += stats.total_active_bytes;
  }
  size_t committed = 0;
  size_t active = 0;
};

TotalsDumper SumOfPartitions() {
  TotalsDumper totals;
  Partitions::DumpMemoryStats(/*is_light_dump=*/true, &totals);
  return totals;
}

}  // namespace

// static
size_t Partitions::TotalSizeOfCommittedPages() {
  return SumOfPartitions().committed;
}

// static
size_t Partitions::TotalActiveBytes() {
  return SumOfPartitions().active;
}

// static
void Partitions::DumpMemoryStats(bool /*is_light_dump*/, PartitionStatsDumper* dumper) {
  const auto dump = [dumper](const char* name, const std::atomic<Partition*>& root) {
    if (Partition* p = root.load(std::memory_order_acquire)) {
      PartitionMemoryStats stats;
      // Over malloc, what a partition holds is what its live blocks use.
      stats.total_committed_bytes = p->committed();
      stats.total_active_bytes = p->committed();
      dumper->PartitionDumpTotals(name, stats);
    }
  };
  dump("fast_malloc", g_fast_malloc_root);
  dump("array_buffer", g_array_buffer_root);
  dump("buffer", g_buffer_root);
}

// static
void Partitions::StartMemoryReclaimer(scoped_refptr<base::SequencedTaskRunner> task_runner) {
  CHECK(WTF::IsMainThread()) << "WTF::IsMainThread()";
  // Released when `task_runner` goes out of scope: no reclaim task is posted.
}

namespace internal {

OutOfMemoryFunction OutOfMemoryFunctionFor(size_t committed) {
  constexpr size_t kMiB = size_t{1} << 20;
  if (committed >= 2048 * kMiB) {
    return &PartitionsOutOfMemoryUsing2G;
  }
  if (committed >= 1024 * kMiB) {
    return &PartitionsOutOfMemoryUsing1G;
  }
  if (committed >= 512 * kMiB) {
    return &PartitionsOutOfMemoryUsing512M;
  }
  if (committed >= 256 * kMiB) {
    return &PartitionsOutOfMemoryUsing256M;
  }
  if (committed >= 128 * kMiB) {
    return &PartitionsOutOfMemoryUsing128M;
  }
  if (committed >= 64 * kMiB) {
    return &PartitionsOutOfMemoryUsing64M;
  }
  if (committed >= 32 * kMiB) {
    return &PartitionsOutOfMemoryUsing32M;
  }
  if (committed < 16 * kMiB) {
    return &PartitionsOutOfMemoryUsingLessThan16M;
  }
  return &PartitionsOutOfMemoryUsing16M;
}

}  // namespace internal

// static
void Partitions::HandleOutOfMemory(size_t size) {
  const size_t total_usage = TotalSizeOfCommittedPages();
  // Kept on the stack for the crash dump.
  char committed_text[24];
  snprintf(committed_text, sizeof(committed_text), "%zu", total_usage);
  Alias(committed_text);
  int last_error = errno;
  Alias(&last_error);
  internal::OutOfMemoryFunctionFor(total_usage)(size);
  __builtin_unreachable();
}

}  // namespace WTF
