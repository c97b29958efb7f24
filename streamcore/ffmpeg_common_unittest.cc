// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_common.h"

#include <cerrno>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

namespace streamcore {
namespace {

TEST(FFmpegCommonTest, ErrorTextIsFFmpegsMessageForTheCode) {
  EXPECT_EQ(AVErrorToString(AVERROR(ENOENT)), "No such file or directory");
  EXPECT_EQ(AVErrorToString(AVERROR_INVALIDDATA), "Invalid data found when processing input");
  EXPECT_EQ(AVErrorToString(AVERROR_EOF), "End of file");
  // A code FFmpeg does not know still gets a text, never an empty one.
  EXPECT_EQ(AVErrorToString(-123456789), "Error number -123456789 occurred");
}

TEST(FFmpegCommonTest, TimeBaseConversionRoundsToTheNearestMicrosecond) {
  struct Case {
    AVRational time_base;
    int64_t timestamp;
    int64_t microseconds;
  };
  const Case cases[] = {
      {{1, 48000}, 1024, 21333},
      {{1, 90000}, 1, 11},       // 11.1 rounds down.
      {{1, 90000}, 45, 500},     // Exact.
      {{1, 2'000'000}, 1, 1},    // A half rounds away from zero...
      {{1, 2'000'000}, -1, -1},  // ...on both sides.
      {{1001, 30000}, 300, 10'010'000},
      // Beyond 64 bits of microseconds: FFmpeg's overflow answer.
      {{1'000'000, 1},
       std::numeric_limits<int64_t>::max() / 2,
       std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertFromTimeBase(c.time_base, c.timestamp).InMicroseconds(), c.microseconds)
        << c.timestamp << " in " << c.time_base.num << "/" << c.time_base.den;
  }
}

TEST(FFmpegCommonTest, ConversionToATimeBaseRoundsHalvesAwayFromZero) {
  struct Case {
    AVRational time_base;
    int64_t microseconds;
    int64_t timestamp;
  };
  const Case cases[] = {
      {{1, 48000}, 1, 0},  // 0.048 rounds to 0.
      {{1, 48000}, 500000, 24000},
      {{1, 2}, 250000, 1},
      {{1, 2}, -250000, -1},
      {{1, 30}, 33333, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertToTimeBase(c.time_base, base::Microseconds(c.microseconds)), c.timestamp)
        << c.microseconds << " in " << c.time_base.num << "/" << c.time_base.den;
  }
}

}  // namespace
}  // namespace streamcore
