// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Fonts (QRawFont) need a GUI application; the offscreen platform needs no
  // display. Everything else in the kit runs without one.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  QGuiApplication app(argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
