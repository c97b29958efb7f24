// Copyright Orvo Studio authors.
#include "oqk/qt/filename_time_format.h"

#include <gtest/gtest.h>

namespace oqk {
namespace {

base::Time LocalTime(int year, int month, int day, int hour, int minute, int second) {
  base::Time::Exploded exploded;
  exploded.year = year;
  exploded.month = month;
  exploded.day_of_month = day;
  exploded.hour = hour;
  exploded.minute = minute;
  exploded.second = second;
  base::Time time;
  EXPECT_TRUE(base::Time::FromLocalExploded(exploded, &time));
  return time;
}

TEST(FilenameTimeFormatTest, UsesTheTwelveHourClock) {
  struct Case {
    int hour, minute, second;
    const char* expected;
  } cases[] = {
      {14, 5, 9, "2024-03-07_at_02.05.09pm"}, {0, 30, 0, "2024-03-07_at_12.30.00am"},
      {12, 0, 0, "2024-03-07_at_12.00.00pm"}, {11, 59, 59, "2024-03-07_at_11.59.59am"},
      {23, 1, 2, "2024-03-07_at_11.01.02pm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filename_time_format(LocalTime(2024, 3, 7, c.hour, c.minute, c.second)), c.expected);
}

}  // namespace
}  // namespace oqk
