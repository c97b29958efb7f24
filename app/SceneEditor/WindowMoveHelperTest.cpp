// Copyright Orvo Studio authors.
#include "SceneEditor/WindowMoveHelper.h"

#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

class WindowMoveHelperTest : public test::ModelTest
{
protected:
    WindowMoveHelperTest()
    {
        m_window.resize(300, 200);
        m_helper.setParentItem(m_window.contentItem());
        m_helper.setSize(QSizeF(300, 44));
        m_window.show();
    }

    QQuickWindow m_window;
    WindowMoveHelper m_helper;
};

TEST_F(WindowMoveHelperTest, ADoubleClickMaximisesTheWindowUnlessTurnedOff)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QSignalSpy changes(&m_helper, &WindowMoveHelper::enableDoubleClickToMaximizeChanged);
    m_helper.setEnableDoubleClickToMaximize(false);
    m_helper.setEnableDoubleClickToMaximize(false);
    EXPECT_EQ(changes.count(), 1);
    QTest::mouseDClick(&m_window, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(m_window.windowStates() & Qt::WindowMaximized);

    m_helper.setEnableDoubleClickToMaximize(true);
    QTest::mouseDClick(&m_window, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(m_window.windowStates() & Qt::WindowMaximized);
}

TEST_F(WindowMoveHelperTest, ALeftPressIsTakenAndARightPressIsNot)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QTest::mousePress(&m_window, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(m_window.mouseGrabberItem(), &m_helper);
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, QPoint(100, 20));

    QTest::mousePress(&m_window, Qt::RightButton, {}, QPoint(100, 20));
    EXPECT_NE(m_window.mouseGrabberItem(), &m_helper);
    QTest::mouseRelease(&m_window, Qt::RightButton, {}, QPoint(100, 20));
}

} // namespace
} // namespace Orvo
