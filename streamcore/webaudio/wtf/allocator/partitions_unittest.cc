// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/allocator/partitions.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/test/expect_in_child.h"
#include "streamcore/webaudio/wtf/allocator/partition_allocator.h"
#include "streamcore/webaudio/wtf/allocator/partition_stats_dumper.h"
#include "streamcore/webaudio/wtf/allocator/partitions_internal.h"

namespace WTF {
namespace {

class NameDumper : public PartitionStatsDumper {
 public:
  void PartitionDumpTotals(const char* name, const PartitionMemoryStats& stats) override {
    names.push_back(name);
    if (std::string(name) == "buffer") {
      buffer_bytes = stats.total_committed_bytes;
    }
  }
  std::vector<std::string> names;
  size_t buffer_bytes = 0;
};

class PartitionsTest : public testing::Test {
 protected:
  void SetUp() override { Partitions::Initialize(); }
};

TEST_F(PartitionsTest, PotentialCapacityBuckets) {
  EXPECT_EQ(Partitions::BufferPotentialCapacity(0), Partitions::BufferPotentialCapacity(1));
  // Just above a bucket boundary reports the next bucket's slot size.
  EXPECT_EQ(Partitions::BufferPotentialCapacity(1024), 1024u);
  EXPECT_EQ(Partitions::BufferPotentialCapacity(1025), 1280u);
  EXPECT_EQ(Partitions::BufferPotentialCapacity(1281), 1536u);
  // Direct-mapped sizes round to whole pages.
  EXPECT_EQ(Partitions::BufferPotentialCapacity((1 << 20) + 1) % 4096, 0u);
  for (size_t size : {1u, 17u, 100u, 5000u, 300000u}) {
    EXPECT_GE(Partitions::BufferPotentialCapacity(size), size);
  }
}

TEST_F(PartitionsTest, CommittedBytesFollowAllocations) {
  const size_t before = Partitions::TotalSizeOfCommittedPages();
  void* a = Partitions::BufferMalloc(100000, "test");
  void* b = Partitions::FastZeroedMalloc(50000, "test");
  EXPECT_EQ(static_cast<char*>(b)[49999], 0);
  EXPECT_GE(Partitions::TotalSizeOfCommittedPages(), before + 150000);
  a = Partitions::BufferTryRealloc(a, 200000, "test");
  ASSERT_TRUE(a);
  EXPECT_GE(Partitions::TotalSizeOfCommittedPages(), before + 250000);
  Partitions::BufferFree(a);
  Partitions::FastFree(b);
  EXPECT_EQ(Partitions::TotalSizeOfCommittedPages(), before);
  EXPECT_EQ(Partitions::TotalActiveBytes(), before);
}

TEST_F(PartitionsTest, ContainerStorageComesFromTheBufferPartition) {
  // 1000 floats are 4000 bytes, served from the 4096-byte bucket.
  EXPECT_EQ(PartitionAllocator::QuantizedSize<float>(1000), 1024u);
  NameDumper before;
  Partitions::DumpMemoryStats(/*is_light_dump=*/true, &before);
  char* backing = PartitionAllocator::AllocateVectorBacking<char>(3000);
  NameDumper during;
  Partitions::DumpMemoryStats(/*is_light_dump=*/false, &during);
  EXPECT_GE(during.buffer_bytes, before.buffer_bytes + 3000);
  PartitionAllocator::FreeVectorBacking(backing);
  NameDumper after;
  Partitions::DumpMemoryStats(/*is_light_dump=*/true, &after);
  EXPECT_EQ(after.buffer_bytes, before.buffer_bytes);
}

TEST(PartitionsDumpTest, ReportsTheExistingPartitionsInOrder) {
  EXPECT_IN_CHILD({
    Partitions::Initialize();
    NameDumper without;
    Partitions::DumpMemoryStats(/*is_light_dump=*/true, &without);
    CHILD_EXPECT((without.names == std::vector<std::string>{"fast_malloc", "buffer"}));
    Partitions::InitializeArrayBufferPartition();
    NameDumper with;
    Partitions::DumpMemoryStats(/*is_light_dump=*/false, &with);
    CHILD_EXPECT((with.names == std::vector<std::string>{"fast_malloc", "array_buffer", "buffer"}));
  });
}

TEST(PartitionsOutOfMemoryTest, SizeClasses) {
  constexpr size_t kMiB = size_t{1} << 20;
  struct Case {
    size_t committed;
    internal::OutOfMemoryFunction expected;
  };
  const Case cases[] = {
      {3000 * kMiB, &internal::PartitionsOutOfMemoryUsing2G},
      {1024 * kMiB, &internal::PartitionsOutOfMemoryUsing1G},
      {600 * kMiB, &internal::PartitionsOutOfMemoryUsing512M},
      {300 * kMiB, &internal::PartitionsOutOfMemoryUsing256M},
      {130 * kMiB, &internal::PartitionsOutOfMemoryUsing128M},
      {64 * kMiB, &internal::PartitionsOutOfMemoryUsing64M},
      {40 * kMiB, &internal::PartitionsOutOfMemoryUsing32M},
      {16 * kMiB, &internal::PartitionsOutOfMemoryUsing16M},
      {20 * kMiB, &internal::PartitionsOutOfMemoryUsing16M},
      {10 * kMiB, &internal::PartitionsOutOfMemoryUsingLessThan16M},
      {0, &internal::PartitionsOutOfMemoryUsingLessThan16M},
  };
  std::set<internal::OutOfMemoryFunction> distinct;
  for (const Case& c : cases) {
    EXPECT_EQ(internal::OutOfMemoryFunctionFor(c.committed), c.expected) << c.committed / kMiB << " MiB";
    distinct.insert(c.expected);
  }
  // Nine classes, nine separate functions in the binary.
  EXPECT_EQ(distinct.size(), 9u);
}

TEST(PartitionsOutOfMemoryTest, EndsTheProcess) {
  EXPECT_DEATH(Partitions::HandleOutOfMemory(1234), "Out of memory");
}

TEST(PartitionsDeathTest, ArrayBufferPartitionOnce) {
  EXPECT_DEATH(
      {
        Partitions::Initialize();
        Partitions::InitializeArrayBufferPartition();
        Partitions::InitializeArrayBufferPartition();
      },
      "!ArrayBufferPartitionInitialized\\(\\)");
}

TEST(PartitionsDeathTest, ArrayBufferPartitionNeedsInitialize) {
  // A fresh process: in a forked child the partitions of earlier tests
  // would already exist.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Partitions::InitializeArrayBufferPartition(), "initialized_");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace WTF
