// Copyright Orvo Studio authors.
#ifndef BASE_TEST_EXPECT_IN_CHILD_H_
#define BASE_TEST_EXPECT_IN_CHILD_H_

// Runs a test body in a child process of its own, for code whose process-wide
// state (a current platform or application object, a one-way flag) must not
// leak into the next test. The child exits with 0 when every CHILD_EXPECT
// held; the first failed one prints its condition and exits with 1. The child
// leaves with _exit(): no at-exit handlers or static destructors run in it.
//
//   EXPECT_IN_CHILD({
//     App app(...);
//     CHILD_EXPECT(app.isReady());
//   });

#include <stdio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#define CHILD_EXPECT(condition)                                                \
  do {                                                                         \
    if (!(condition)) {                                                        \
      fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition); \
      fflush(stderr);                                                          \
      _exit(1);                                                                \
    }                                                                          \
  } while (0)

#define EXPECT_IN_CHILD(body) \
  EXPECT_EXIT(                \
      {                       \
        body;                 \
        _exit(0);             \
      },                      \
      testing::ExitedWithCode(0), "")

#endif  // BASE_TEST_EXPECT_IN_CHILD_H_
