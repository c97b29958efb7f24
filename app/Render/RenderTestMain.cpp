// Copyright Orvo Studio authors.
// GoogleTest main of the render tests: one Qt application per process
// (CTest runs each test in a process of its own), offscreen unless the
// caller chose a display.

#include <cstdlib>
#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <gtest/gtest.h>

#include "base/at_exit.h"
#include "base/command_line.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    base::AtExitManager atExit;
    base::CommandLine::Init(argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
