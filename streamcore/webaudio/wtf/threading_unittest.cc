// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/threading.h"

#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/test/expect_in_child.h"
#include "streamcore/webaudio/wtf/allocator/partition_stats_dumper.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace WTF {
namespace {

// WTF::Initialize() runs once per process, so every test that needs it runs
// in a child of its own.

class RecordingDumper : public PartitionStatsDumper {
 public:
  void PartitionDumpTotals(const char* name, const PartitionMemoryStats& stats) override {
    committed[name] = stats.total_committed_bytes;
  }
  std::map<std::string, size_t> committed;
};

size_t FastMallocBytes() {
  RecordingDumper dumper;
  Partitions::DumpMemoryStats(/*is_light_dump=*/true, &dumper);
  return dumper.committed["fast_malloc"];
}

TEST(ThreadingTest, MainThreadKeepsOneRecordAndOtherThreadsGetTheirOwn) {
  EXPECT_IN_CHILD({
    Partitions::Initialize();
    WTF::Initialize();
    CHILD_EXPECT(IsMainThread());
    CHILD_EXPECT(GetUnderestimatedStackSize() == 8u * 1024 * 1024);
    Threading* main_record = &Threading::Current();
    CHILD_EXPECT(main_record->thread_id() == CurrentThread());
    CHILD_EXPECT(&Threading::Current() == main_record);
    Threading* other_record = nullptr;
    base::PlatformThreadId other_id = base::kInvalidThreadId;
    bool other_is_main = true;
    bool had_record_before = true;
    std::thread other([&] {
      other_is_main = IsMainThread();
      had_record_before = Threading::HasRecordForCurrentThread();
      other_record = &Threading::Current();
      other_id = other_record->thread_id();
      CHILD_EXPECT(&Threading::Current() == other_record);
    });
    other.join();
    CHILD_EXPECT(!other_is_main);
    CHILD_EXPECT(!had_record_before);
    CHILD_EXPECT(other_record != main_record);
    CHILD_EXPECT(other_id != CurrentThread());
    CHILD_EXPECT(other_id != base::kInvalidThreadId);
    // The main thread's record outlives other threads' exits.
    CHILD_EXPECT(Threading::Current().thread_id() == CurrentThread());
  });
}

TEST(ThreadingTest, RecordsAreMadeOnlyOnAccessAndFreedAtThreadExit) {
  EXPECT_IN_CHILD({
    Partitions::Initialize();
    WTF::Initialize();
    const size_t before = FastMallocBytes();
    std::thread quiet([] { CHILD_EXPECT(!IsMainThread()); });
    quiet.join();
    CHILD_EXPECT(FastMallocBytes() == before);
    size_t during = 0;
    std::thread busy([&] {
      Threading::Current();
      during = FastMallocBytes();
    });
    busy.join();
    CHILD_EXPECT(during > before);
    CHILD_EXPECT(FastMallocBytes() == before);
  });
}

TEST(ThreadingDeathTest, InitializeTwiceStops) {
  EXPECT_DEATH(
      {
        Partitions::Initialize();
        WTF::Initialize();
        WTF::Initialize();
      },
      "!g_initialized");
}

TEST(ThreadingDeathTest, MemoryReclaimerOnlyStartsOnTheMainThread) {
  EXPECT_IN_CHILD({
    Partitions::Initialize();
    WTF::Initialize();
    Partitions::StartMemoryReclaimer(nullptr);
  });
  // Without WTF::Initialize() no thread is the main thread.
  EXPECT_DEATH(Partitions::StartMemoryReclaimer(nullptr), "WTF::IsMainThread\\(\\)");
}

}  // namespace
}  // namespace WTF
