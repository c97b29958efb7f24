// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/allocator/partitions.h"

#include <set>

#include <gtest/gtest.h>

#include "streamcore/webaudio/wtf/allocator/partitions_internal.h"

namespace WTF {
namespace {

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

  std::vector<std::string> names;
  Partitions::DumpMemoryStats([&names](const char* name, size_t) { names.push_back(name); });
  EXPECT_EQ(names, (std::vector<std::string>{"fast_malloc", "buffer"}));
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

}  // namespace
}  // namespace WTF
