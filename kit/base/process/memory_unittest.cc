// Copyright Orvo Studio authors.
#include "base/process/memory.h"

#include <cstddef>
#include <limits>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(MemoryDeathTest, FailedAllocationEndsTheProcessWithAMessage) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator reports failed allocations itself";
#endif
  EXPECT_DEATH(
      {
        EnableTerminationOnOutOfMemory();
        // More than any address space holds. A direct call, because the
        // compiler may drop an unused new-expression altogether.
        volatile size_t huge = std::numeric_limits<size_t>::max() / 4;
        void* volatile never = ::operator new(huge);
        static_cast<char*>(never)[0] = 1;
      },
      "Out of memory\\.");
}

TEST(MemoryDeathTest, TerminateNamesTheSize) {
  EXPECT_DEATH(TerminateBecauseOutOfMemory(123456), "Out of memory\\. size=123456");
}

}  // namespace
}  // namespace base
