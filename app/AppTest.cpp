// Copyright Orvo Studio authors.
#include "App.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QtQuick/QQuickWindow>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Backend/AudioContextModel.h"
#include "Backend/Integrations/ProfileImageProvider.h"
#include "Backend/Integrations/UserInfo.h"
#include "Backend/NvidiaEffectsRuntimeController.h"
#include "GuiApplication.h"
#include "GuiTaskRunnerEventDispatcher.h"
#include "MainWindowMonitor.h"
#include "Model/AppAPI.h"
#include "Model/Audio/AudioContext.h"
#include "Model/UserPrefs.h"
#include "QmlEngine.h"
#include "Session.h"
#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/api_service.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"
#include "streamcore/test/fake_http_server.h"

namespace Orvo {
namespace {

// The application object is process-wide and its shutdown flag stays set for
// the rest of the process, so every test runs in a child process of its own
// and exits with 0 when every expectation held.

struct ApplicationUnderTest
{
    // With a thread pool: the session's preference and session files are
    // written on worker sequences.
    base::test::TaskEnvironment taskEnvironment { base::test::TaskEnvironment::MainThreadType::UI };
    int argc = 1;
    char arg0[5] = "test";
    char* argv[2] = { arg0, nullptr };
    std::unique_ptr<GuiApplication> application = std::make_unique<GuiApplication>(argc, argv);
    std::unique_ptr<App> app = std::make_unique<App>(application.get());
};

std::vector<std::string>* g_events = nullptr;

void RecordShutdownLine(int, const std::string& line)
{
    if (g_events && line.find("Shutdown orvo session") != std::string::npos)
        g_events->push_back("log");
}

void Watch(QObject* object, const char* name)
{
    QObject::connect(object, &QObject::destroyed, [name] { g_events->push_back(name); });
}

TEST(AppTest, ShutdownReleasesEverythingInOrderAndOnlyOnce)
{
    EXPECT_IN_CHILD({
        std::vector<std::string> events;
        g_events = &events;
        base::test::ScopedLogCapture log;
        log.SetCallback(base::BindRepeating(&RecordShutdownLine));
        ApplicationUnderTest test;
        // Created: engine, session, controller; no root window yet.
        CHILD_EXPECT(test.app->qmlEnginePtr());
        CHILD_EXPECT(Session::HasInstance());
        CHILD_EXPECT(test.app->effectsRuntimeController());
        CHILD_EXPECT(!test.app->hasRootWindow());

        auto* window = new QQuickWindow();
        test.app->takeOwnershipOfRootWindow(window);
        Watch(window, "window");
        Watch(test.app->qmlEngine(), "engine");
        Watch(test.app->effectsRuntimeController(), "controller");
        Watch(Session::GetPtr(), "session");

        CHILD_EXPECT(!App::IsShuttingDown());
        test.app->shutdown();
        CHILD_EXPECT(App::IsShuttingDown());
        CHILD_EXPECT(test.app->isShuttingDown());
        CHILD_EXPECT((events
            == std::vector<std::string> { "window", "engine", "controller", "log", "session" }));
        CHILD_EXPECT(!Session::HasInstance());
        CHILD_EXPECT(!test.app->qmlEnginePtr());

        // The destructor does not run it again; the flag outlives the object.
        test.app.reset();
        CHILD_EXPECT(events.size() == 5);
        CHILD_EXPECT(App::IsShuttingDown());
        CHILD_EXPECT(!App::hasInstance());
    });
}

TEST(AppTest, TheSessionUsesTheApplicationsEngineAndHearsOfOpenedLinks)
{
    EXPECT_IN_CHILD({
        ApplicationUnderTest test;
        // The session adds its image providers to the engine it was given.
        CHILD_EXPECT(test.app->qmlEngine()->imageProvider(ProfileImageProvider::providerId()));
        int links = 0;
        QObject::connect(&Session::Get(), &Session::orvoUrlOpenRequested,
            [&links](const QUrl&) { ++links; });
        emit test.application->orvoUrlOpenRequested(QUrl(QStringLiteral("orvo://open")));
        CHILD_EXPECT(links == 1);
    });
}

TEST(AppTest, ASecondRootWindowSendsTheFirstToItsDeleter)
{
    EXPECT_IN_CHILD({
        ApplicationUnderTest test;
        QPointer<QQuickWindow> first = new QQuickWindow();
        QPointer<QQuickWindow> second = new QQuickWindow();
        test.app->takeOwnershipOfRootWindow(first);
        test.app->takeOwnershipOfRootWindow(first);
        CHILD_EXPECT(first && test.app->rootWindow() == first);
        test.app->takeOwnershipOfRootWindow(second);
        CHILD_EXPECT(test.app->rootWindow() == second);
        App::flushDeferredDeleteForTesting();
        CHILD_EXPECT(!first);
        CHILD_EXPECT(second->isPersistentSceneGraph() && second->isPersistentGraphics());
        CHILD_EXPECT(second->findChild<MainWindowMonitor*>());
    });
}

TEST(AppTest, TheAppAPIAnswersTheRootWindowWhileTheApplicationObjectHoldsIt)
{
    EXPECT_IN_CHILD({
        CHILD_EXPECT(!AppAPI::Get()->mainWindow());
        ApplicationUnderTest test;
        CHILD_EXPECT(!AppAPI::Get()->mainWindow());
        auto* window = new QQuickWindow();
        test.app->takeOwnershipOfRootWindow(window);
        CHILD_EXPECT(AppAPI::Get()->mainWindow() == window);
        test.app->shutdown();
        CHILD_EXPECT(!AppAPI::Get()->mainWindow());
    });
}

// The application as the start-up runner makes it over an early-initialised
// platform (whose sequence manager runs the main thread's tasks), for the
// roads that start the audio system. Its files go to `dir`. With
// `startThreads` the platform's threads run before the application is made,
// as the start-up runner orders them (the session's web services need them).
struct ApplicationOverPlatform
{
    explicit ApplicationOverPlatform(const base::FilePath& dir, bool startThreads = false)
        : threadsStarted(startThreads)
    {
        base::CommandLine* commandLine = base::CommandLine::ForCurrentProcess();
        commandLine->AppendSwitchPath(streamcore::switches::kDataPath, dir.Append("data"));
        commandLine->AppendSwitchPath(
            streamcore::switches::kPersistedDataPath, dir.Append("documents"));
        commandLine->AppendSwitchPath(streamcore::switches::kLogFile, dir.Append("test.log"));
        streamcore::Platform::EarlyInit(platform.get());
        if (threadsStarted)
            streamcore::Platform::InitThreads();
        application = std::make_unique<GuiApplication>(argc, argv);
        app = std::make_unique<App>(application.get());
    }
    ~ApplicationOverPlatform()
    {
        app.reset();
        application.reset();
        if (threadsStarted)
            streamcore::Platform::StopIOThread();
        platform->Shutdown();
    }

    const bool threadsStarted;
    std::unique_ptr<streamcore::Platform> platform = std::make_unique<streamcore::Platform>();
    int argc = 1;
    char arg0[5] = "test";
    char* argv[2] = { arg0, nullptr };
    std::unique_ptr<GuiApplication> application;
    std::unique_ptr<App> app;
};

TEST(AppTest, TheRunLoopStartInitialisesTheSessionAndStartsTheEffectsRuntimeOutsideTests)
{
    struct Case
    {
        bool inTest;
        bool audioStarted;
        NvidiaEffectsRuntimeController::State state;
    } cases[] = {
        { false, true, NvidiaEffectsRuntimeController::State::Starting },
        { true, false, NvidiaEffectsRuntimeController::State::NotStarted },
    };
    streamcore::DeathTestTempDir dir;
    ASSERT_TRUE(dir.Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inTest);
        EXPECT_IN_CHILD({
            streamcore::SetIsInTestForTesting(c.inTest);
            // With the platform's threads: the session's stores write on its pool.
            ApplicationOverPlatform test(
                dir.GetPath().Append(c.inTest ? "in-test" : "outside"), /*startThreads=*/true);
            test.app->onRunLoopStarted();
            CHILD_EXPECT(Session::Get().isInitialized());
            // Starting the audio system a second time stops the process, so
            // starting it here shows the run loop's start left it alone.
            if (!c.audioStarted)
                streamcore::Platform::InitAudio();
            CHILD_EXPECT(test.platform->GetAudioSystem());
            CHILD_EXPECT(test.app->effectsRuntimeController()->state() == c.state);
            // Outside tests the audio context takes the preferences at once
            // and the audio model its output device on a later turn.
            Session& session = Session::Get();
            CHILD_EXPECT((session.audioContext()->userPrefs() == session.userPrefs()) == c.audioStarted);
            CHILD_EXPECT(!session.audioContextModel()->outputDevice());
            base::RunLoop().RunUntilIdle();
            CHILD_EXPECT(session.audioContextModel()->outputDevice().has_value() == c.audioStarted);
            if (c.audioStarted) {
                CHILD_EXPECT(*session.audioContextModel()->outputDevice()
                    == session.userPrefs()->outputAudioDevice());
                CHILD_EXPECT(!session.audioContextModel()->outputDevice()->isInputDevice());
            }
        });
    }
}

TEST(AppTest, InitializingForTestingStartsTheAudioSystemAndTheSession)
{
    streamcore::DeathTestTempDir dir;
    ASSERT_TRUE(dir.Create());
    EXPECT_IN_CHILD({
        streamcore::SetIsInTestForTesting(true);
        // With the platform's threads: the session's stores write on its pool.
        ApplicationOverPlatform test(dir.GetPath(), /*startThreads=*/true);
        App::initializeForTesting();
        CHILD_EXPECT(test.platform->GetAudioSystem());
        CHILD_EXPECT(Session::Get().isInitialized());
        // Nothing of the main window's road: the effects runtime stays off.
        CHILD_EXPECT(test.app->effectsRuntimeController()->state()
            == NvidiaEffectsRuntimeController::State::NotStarted);
    });
}

TEST(AppTest, ARestApiAuthorisationFailureSignsTheUserOutOnTheMainThread)
{
    streamcore::DeathTestTempDir dir;
    ASSERT_TRUE(dir.Create());
    EXPECT_IN_CHILD({
        streamcore::SetIsInTestForTesting(true);
        // Requests run on "io_thread", as in the application.
        ApplicationOverPlatform test(dir.GetPath(), /*startThreads=*/true);
        streamcore::FakeHttpServer server;
        server.SetResponse("/me", streamcore::FakeHttpServer::Response::Answer(401));
        Session& session = Session::Get();
        UserInfo* user = session.userPrefs()->userInfo();
        // Signed in without a refresh token: a 401 can only sign out.
        user->setAccessToken(QStringLiteral("expired"));
        CHILD_EXPECT(session.orvoApi());

        base::RunLoop answered;
        streamcore::APIRequest request;
        request.url = server.Url("/me");
        request.callback = base::BindOnce(
            [](base::OnceClosure done, streamcore::APIResult) { std::move(done).Run(); },
            answered.QuitClosure());
        CHILD_EXPECT(streamcore::Platform::Current()->GetAPIService()->MakeRequest(std::move(request)));
        answered.Run();
        // The failure reaction was posted after the request's own answer.
        base::RunLoop().RunUntilIdle();
        CHILD_EXPECT(user->accessToken().isEmpty());
        CHILD_EXPECT(!user->isAuthenticated());
        CHILD_EXPECT(server.requests().size() == 1);
    });
}

TEST(GuiApplicationTest, MadeWithoutArgumentsItHasNoneAndRunsOnTheTaskRunner)
{
    EXPECT_IN_CHILD({
        base::test::TaskEnvironment taskEnvironment(base::test::TaskEnvironment::MainThreadType::UI);
        GuiApplication application;
        CHILD_EXPECT(QCoreApplication::arguments().isEmpty());
        CHILD_EXPECT(dynamic_cast<GuiTaskRunnerEventDispatcher*>(QCoreApplication::eventDispatcher()));
    });
}

TEST(AppDeathTest, GetWithoutAnApplicationObjectStopsTheProcess)
{
    EXPECT_DEATH(App::Get(), "no application object");
}

void AskForTheEngineAfterShutdown()
{
    ApplicationUnderTest test;
    test.app->shutdown();
    test.app->qmlEngine();
}

void QuitAfterTheApplicationObjectIsGone()
{
    ApplicationUnderTest test;
    test.app.reset();
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce([] { QCoreApplication::quit(); }));
    GuiApplication::exec();
}

TEST(AppDeathTest, UsingWhatIsGoneStopsTheProcess)
{
    EXPECT_DEATH(AskForTheEngineAfterShutdown(), "no QML engine");
    EXPECT_DEATH(QuitAfterTheApplicationObjectIsGone(),
        "the application object is gone before Qt quits");
}

} // namespace
} // namespace Orvo
