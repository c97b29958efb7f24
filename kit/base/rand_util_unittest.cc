// Copyright Orvo Studio authors.
#include "base/rand_util.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(RandUtilTest, RandIntStaysInsideItsInclusiveRange) {
  struct Case {
    int min;
    int max;
  };
  const Case kCases[] = {
      {0, 0},
      {5, 5},
      {-3, 3},
      {0, 1},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1},
  };
  for (const Case& c : kCases) {
    for (int i = 0; i < 1000; ++i) {
      const int value = RandInt(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
    }
  }
}

TEST(RandUtilTest, SmallRangesProduceEveryValue) {
  // 2000 draws from 6 values miss one with a chance of about 6 * (5/6)^2000.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i)
    seen.insert(RandInt(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));

  std::set<uint64_t> generated;
  for (int i = 0; i < 2000; ++i)
    generated.insert(RandGenerator(4));
  EXPECT_EQ(generated, (std::set<uint64_t>{0, 1, 2, 3}));
}

TEST(RandUtilTest, UnitIntervalIsHalfOpen) {
  EXPECT_EQ(BitsToOpenEndedUnitInterval(0), 0.0);
  EXPECT_LT(BitsToOpenEndedUnitInterval(std::numeric_limits<uint64_t>::max()), 1.0);
  EXPECT_LT(BitsToOpenEndedUnitIntervalF(std::numeric_limits<uint64_t>::max()), 1.0f);
  EXPECT_EQ(BitsToOpenEndedUnitInterval(uint64_t{1} << 63), 0.5);
  for (int i = 0; i < 1000; ++i) {
    const double d = RandDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(RandUtilTest, RandTimeDeltaStaysInsideItsHalfOpenRange) {
  for (int i = 0; i < 1000; ++i) {
    const TimeDelta delta = RandTimeDelta(Milliseconds(-5), Milliseconds(5));
    ASSERT_GE(delta, Milliseconds(-5));
    ASSERT_LT(delta, Milliseconds(5));
  }
  EXPECT_EQ(RandTimeDeltaUpTo(Microseconds(1)), TimeDelta());
}

TEST(RandUtilTest, RandBytesFillsEveryByte) {
  // A byte stays zero in all of 64 fills with a chance of 2^-512.
  std::vector<uint8_t> ever_set(1000, 0);
  for (int round = 0; round < 64; ++round) {
    const std::vector<uint8_t> bytes = RandBytesAsVector(ever_set.size());
    ASSERT_EQ(bytes.size(), ever_set.size());
    for (size_t i = 0; i < bytes.size(); ++i)
      ever_set[i] |= bytes[i];
  }
  EXPECT_EQ(std::count(ever_set.begin(), ever_set.end(), 0), 0);
  EXPECT_EQ(RandBytesAsString(0), "");
  EXPECT_EQ(RandBytesAsString(17).size(), 17u);
}

TEST(RandUtilTest, BadRangesAreProgrammingErrors) {
  EXPECT_DEATH(RandInt(2, 1), "Check failed: min <= max");
  EXPECT_DEATH(RandGenerator(0), "Check failed: range > 0u");
}

TEST(RandUtilTest, RandomBitGeneratorShufflesWithTheStandardLibrary) {
  std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8};
  std::shuffle(values.begin(), values.end(), RandomBitGenerator());
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(InsecureRandomGeneratorTest, SameSeedGivesTheSameSequence) {
  InsecureRandomGenerator a;
  InsecureRandomGenerator b;
  a.ReseedForTesting(42);
  b.ReseedForTesting(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.RandUint64(), b.RandUint64());
  b.ReseedForTesting(43);
  EXPECT_NE(a.RandUint64(), b.RandUint64());
  for (int i = 0; i < 1000; ++i) {
    const double d = a.RandDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

}  // namespace
}  // namespace base
