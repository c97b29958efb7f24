// Copyright Orvo Studio authors.
// GoogleTest main for tests of Qt code: one QGuiApplication lives for the whole
// run, so tests can make windows, post events and spin the event loop. Without
// a display of its own choosing the run uses Qt's offscreen platform, which
// needs no X server and gives exact pixels.

#include <cstdlib>

#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>

#include "base/at_exit.h"
#include "base/command_line.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Code under test may read switches and register at-exit work, as it does in
  // the application.
  base::AtExitManager at_exit;
  base::CommandLine::Init(argc, argv);
  // Death tests fork; "threadsafe" re-executes the binary so that Qt's own
  // threads of earlier tests cannot hold locks in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
