// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include "base/command_line.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  base::CommandLine::Init(argc, argv);
  // Death tests re-execute the binary ("threadsafe"): the platform's threads
  // of earlier tests must not hold locks in the child, and the platform's
  // once-per-process start-up runs afresh there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
