// Copyright Orvo Studio authors.
#include "Core/WindowTweaks/WindowTweaks.h"

#include <QtGui/QWindow>
#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(WindowTweaksTest, ANonResizableWindowIsHeldAtItsSize)
{
    QWindow window;
    window.resize(320, 200);
    window.create();

    SetWindowResizable(window, false);
    EXPECT_EQ(window.minimumSize(), QSize(320, 200));
    EXPECT_EQ(window.maximumSize(), QSize(320, 200));

    SetWindowResizable(window, true);
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_GT(window.maximumSize().width(), 100000);
    EXPECT_GT(window.maximumSize().height(), 100000);
}

TEST(WindowTweaksTest, TransparentTitlebarLeavesTheWindowAsItIs)
{
    QWindow window;
    window.create();
    const Qt::WindowFlags flags = window.flags();
    SetTitlebarAppearsTransparent(window, true);
    EXPECT_EQ(window.flags(), flags);
}

TEST(WindowTweaksDeathTest, TheNativeWindowMustExist)
{
    QWindow window;
    EXPECT_DEATH(SetWindowResizable(window, false), "native window must have been created");
    EXPECT_DEATH(
        SetTitlebarAppearsTransparent(window, true), "native window must have been created");
}

} // namespace
} // namespace Orvo
