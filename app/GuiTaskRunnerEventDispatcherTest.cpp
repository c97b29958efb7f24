// Copyright Orvo Studio authors.
#include "GuiTaskRunnerEventDispatcher.h"

#include <memory>

#include <QtCore/QThread>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include "GuiApplication.h"
#include "ScopedAllowNativeNestedLoop.h"
#include "base/pending_task.h"
#include "base/task/current_thread.h"
#include "base/test/task_environment.h"

namespace Orvo {
namespace {

class CountingTaskObserver : public base::TaskObserver
{
public:
    void WillProcessTask(const base::PendingTask&, bool) override { ++tasks; }
    void DidProcessTask(const base::PendingTask&) override { }

    int tasks = 0;
};

class PressCountingWindow : public QWindow
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class UserEventCounter : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++events;
        return true;
    }

    int events = 0;
};

// The application as the runner makes it (offscreen here), on a main thread
// that runs the kit's sequence manager.
class GuiTaskRunnerEventDispatcherTest : public testing::Test
{
protected:
    GuiTaskRunnerEventDispatcherTest() { m_app = std::make_unique<GuiApplication>(m_argc, m_argv); }
    ~GuiTaskRunnerEventDispatcherTest() override { m_app.reset(); }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::MainThreadType::UI,
        base::test::TaskEnvironment::ThreadingMode::MAIN_THREAD_ONLY };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    std::unique_ptr<GuiApplication> m_app;
};

TEST_F(GuiTaskRunnerEventDispatcherTest, IsTheApplicationsAndTheMainThreadsDispatcher)
{
    auto* dispatcher = GuiTaskRunnerEventDispatcher::Get();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(QCoreApplication::eventDispatcher(), dispatcher);
    EXPECT_EQ(QThread::currentThread()->eventDispatcher(), dispatcher);
    EXPECT_EQ(dispatcher->parent(), m_app.get());
}

TEST_F(GuiTaskRunnerEventDispatcherTest, WindowSystemEventsArriveWithTheNextDelivery)
{
    PressCountingWindow window;
    window.resize(200, 100);
    window.show();
    m_taskEnvironment.RunUntilIdle();

    const QPointF local(10, 10);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(&window,
        local, window.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_EQ(window.presses, 0);
    m_taskEnvironment.RunUntilIdle();
    EXPECT_EQ(window.presses, 1);
}

TEST_F(GuiTaskRunnerEventDispatcherTest, ANativeNestedLoopScopeHoldsDeliveriesUntilItEnds)
{
    UserEventCounter receiver;
    CountingTaskObserver observer;
    base::CurrentThread::Get().AddTaskObserver(&observer);
    {
        ScopedAllowNativeNestedLoop nativeLoop;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        m_taskEnvironment.RunUntilIdle();
        EXPECT_EQ(observer.tasks, 0);
        EXPECT_EQ(receiver.events, 0);
    }
    m_taskEnvironment.RunUntilIdle();
    base::CurrentThread::Get().RemoveTaskObserver(&observer);

    EXPECT_EQ(observer.tasks, 1);
    EXPECT_EQ(receiver.events, 3);
}

TEST_F(GuiTaskRunnerEventDispatcherTest, LinksOfTheApplicationsSchemesBecomeUrlRequests)
{
    struct Case
    {
        const char* url;
        bool requested;
    } cases[] = {
        { "orvo://paste?x=1", true },
        { "ORVO://integration/callback", true },
        { "qelm://open", true },
        { "https://example.com/orvo", false },
        { "file:///tmp/orvo", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        QSignalSpy spy(m_app.get(), &GuiApplication::orvoUrlOpenRequested);
        QFileOpenEvent event { QUrl(QString::fromLatin1(c.url)) };
        QCoreApplication::sendEvent(m_app.get(), &event);
        ASSERT_EQ(spy.count(), c.requested ? 1 : 0);
        if (c.requested) {
            EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl(QString::fromLatin1(c.url)));
        }
        EXPECT_EQ(IsSupportedCustomScheme(QUrl(QString::fromLatin1(c.url))), c.requested);
    }
}

TEST_F(GuiTaskRunnerEventDispatcherTest, IconsLookTheSameInEveryMode)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 40, 40));
    const QIcon icon(QPixmap::fromImage(image));
    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), normal);
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Selected).toImage(), normal);
}

} // namespace
} // namespace Orvo
