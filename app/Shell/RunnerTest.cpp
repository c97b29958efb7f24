// Copyright Orvo Studio authors.
#include "Runner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickWindow>
#include <gtest/gtest.h>
#include <unistd.h>

#include "App.h"
#include "Backend/WindowManager.h"
#include "GuiApplication.h"
#include "PendingNotifications.h"
#include "streamcore/platform.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_log_capture.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"

Q_IMPORT_QML_PLUGIN(Orvo_ShellPlugin)

namespace Orvo::Shell {
namespace {

// The application object is process-wide and its shutdown flag stays set for
// the rest of the process, so every test that makes one runs in a child
// process of its own and exits with 0 when every expectation held.

base::CommandLine Launch(int index)
{
    base::CommandLine commandLine(base::CommandLine::NO_PROGRAM);
    commandLine.AppendArg("launch-" + std::to_string(index));
    return commandLine;
}

// The Qt application and the application object over a main thread that
// runs the kit's sequence manager, as the runner makes them.
struct ApplicationUnderTest
{
    // Under test the session starts no audio, which would need a whole platform.
    bool inTest = (streamcore::SetIsInTestForTesting(true), true);
    // With a thread pool: the session's preference and session files are
    // written on worker sequences.
    base::test::TaskEnvironment taskEnvironment { base::test::TaskEnvironment::MainThreadType::UI };
    int argc = 1;
    char arg0[5] = "test";
    char* argv[2] = { arg0, nullptr };
    std::unique_ptr<GuiApplication> application = std::make_unique<GuiApplication>(argc, argv);
    std::unique_ptr<App> app = std::make_unique<App>(application.get());
    // No data directory here: window placement runs without local state.
    bool noLocalState = (WindowStateHandlerImpl::SetPrefsServiceForTesting(nullptr), true);
};

TEST(PendingNotificationsTest, KeepsTheNewest32InArrivalOrder)
{
    PendingNotifications pending;
    for (int i = 0; i < 33; ++i)
        pending.Add(Launch(i));

    std::vector<base::CommandLine> taken = pending.TakeAll();
    ASSERT_EQ(taken.size(), 32u);
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i].GetArgs(), Launch(static_cast<int>(i) + 1).GetArgs());
    EXPECT_EQ(pending.size(), 0u);
}

TEST(NotificationCallbackTest, LaunchesBeforeTheWindowAreQueuedAndReplayedWhenItExists)
{
    EXPECT_IN_CHILD({
        for (int i = 0; i < 33; ++i)
            CHILD_EXPECT(NotificationCallback(Launch(i), base::FilePath()));
        CHILD_EXPECT(PendingNotifications::Get().size() == 32);

        ApplicationUnderTest test;
        CHILD_EXPECT(NotificationCallback(Launch(33), base::FilePath()));
        CHILD_EXPECT(PendingNotifications::Get().size() == 32);

        LoadMainQmlComponent(test.app->GetWeakPtr());
        CHILD_EXPECT(test.app->hasRootWindow());
        CHILD_EXPECT(test.app->rootWindow()->isVisible());
        CHILD_EXPECT(PendingNotifications::Get().size() == 0);
    });
}

TEST(NotificationCallbackTest, ALaterLaunchBringsAMinimizedWindowBackAsItWas)
{
    EXPECT_IN_CHILD({
        ApplicationUnderTest test;
        LoadMainQmlComponent(test.app->GetWeakPtr());
        QQuickWindow* window = test.app->rootWindow();
        CHILD_EXPECT(window);
        window->setWindowStates(Qt::WindowMinimized | Qt::WindowMaximized);
        CHILD_EXPECT(window->visibility() == QWindow::Minimized);

        CHILD_EXPECT(NotificationCallback(Launch(1), base::FilePath()));
        CHILD_EXPECT(window->visibility() == QWindow::Maximized);

        window->showNormal();
        window->showMinimized();
        CHILD_EXPECT(NotificationCallback(Launch(2), base::FilePath()));
        CHILD_EXPECT(window->visibility() == QWindow::Windowed);
        CHILD_EXPECT(PendingNotifications::Get().size() == 0);
    });
}

TEST(NotificationCallbackTest, LaunchesAreRefusedOnceShutdownBegan)
{
    EXPECT_IN_CHILD({
        ApplicationUnderTest test;
        test.app->shutdown();
        CHILD_EXPECT(!NotificationCallback(Launch(1), base::FilePath()));
        CHILD_EXPECT(PendingNotifications::Get().size() == 0);
        test.app.reset();
        CHILD_EXPECT(!NotificationCallback(Launch(2), base::FilePath()));
    });
}

TEST(LoadMainQmlComponentTest, DoesNothingOnceTheApplicationObjectIsGone)
{
    EXPECT_IN_CHILD({
        ApplicationUnderTest test;
        base::WeakPtr<App> weakApp = test.app->GetWeakPtr();
        test.app.reset();
        LoadMainQmlComponent(weakApp);
        CHILD_EXPECT(!App::hasInstance());
    });
}

TEST(AppTest, QuittingRunsTheShutdownOnceFromAboutToQuit)
{
    EXPECT_IN_CHILD({
        base::test::ScopedLogCapture log;
        ApplicationUnderTest test;
        CHILD_EXPECT(!App::IsShuttingDown());
        LoadMainQmlComponent(test.app->GetWeakPtr());
        base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
            FROM_HERE, base::BindOnce([] { QCoreApplication::quit(); }));
        CHILD_EXPECT(GuiApplication::exec() == 0);

        CHILD_EXPECT(App::IsShuttingDown());
        CHILD_EXPECT(!test.app->hasRootWindow());
        CHILD_EXPECT(log.CountContaining("Shutdown orvo session") == 1);
        test.app.reset();
        CHILD_EXPECT(log.CountContaining("Shutdown orvo session") == 1);
        CHILD_EXPECT(App::IsShuttingDown());
    });
}

} // namespace
} // namespace Orvo::Shell
