// Copyright Orvo Studio authors.
#include "Session.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Backend/AudioContextModel.h"
#include "Backend/StreamEventsController.h"
#include "Backend/SttService.h"
#include "Backend/System.h"
#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/UndoCommand.h"
#include "Core/UndoSystem.h"
#include "Model/Audio/AudioContext.h"
#include "Model/OutputsController.h"
#include "Model/ScenesModel.h"
#include "Model/UserPrefs.h"
#include "Model/VerticalScenesModel.h"
#include "Render/OSRRender.h"
#include "Render/VirtualCamera.h"
#include "base/functional/bind.h"
#include "Backend/Integrations/UserInfo.h"
#include "base/command_line.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/platform.h"

namespace Orvo {
namespace {

using Category = streamcore::Error::Category;

class SessionTest : public testing::Test
{
protected:
    SessionTest()
    {
        Session::SetStepObserverForTesting(base::BindRepeating(
            [](std::vector<std::string>* steps, std::string_view step) {
                steps->emplace_back(step);
            },
            &m_steps));
    }
    ~SessionTest() override
    {
        if (Session::HasInstance())
            Session::Destroy();
        Session::SetStepObserverForTesting({});
    }

    std::vector<std::string> TakeSteps() { return std::exchange(m_steps, {}); }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    std::vector<std::string> m_steps;
};

using Steps = std::vector<std::string>;

TEST_F(SessionTest, StartUpAndShutdownRunInOrder)
{
    Session::Create();
    EXPECT_EQ(TakeSteps(),
              (Steps { "audio context", "backups", "plug-in manager", "offscreen renderer",
                       "undo system", "error log", "audio context model", "video capture devices",
                       "auth controller", "stream events", "user preferences", "sign-in reactions",
                       "scenes", "vertical scenes", "clipboard flags", "connections",
                       "frame source names", "constructed" }));
    Session& session = Session::Get();
    // Speech to text is off unless its feature is on.
    EXPECT_EQ(session.sttService(), nullptr);
    EXPECT_EQ(session.streamEvents()->stateInfoScenes(), session.scenes());
    EXPECT_EQ(session.backups()->maxBackups(), 10);
    EXPECT_EQ(session.scenes()->sceneSize(), QSizeF(1920, 1080));
    EXPECT_EQ(session.verticalScenesModel()->sceneSize(), QSizeF(1080, 1920));
    EXPECT_FALSE(session.offscreenRenderer()->isStarted());
    EXPECT_FALSE(session.identifier().is_empty());
    EXPECT_NE(session.undoSystem(), nullptr);
    EXPECT_NE(session.errorLog(), nullptr);
    ASSERT_NE(session.pluginManager(), nullptr);
    EXPECT_FALSE(session.pluginManager()->pluginsLoaded());

    QSignalSpy initialized(&session, &Session::isInitializedChanged);
    session.initializeOnMainThread();
    EXPECT_EQ(TakeSteps(),
              (Steps { "event server", "system", "initialized", "plug-ins", "start-up script posted",
                       "token refresh posted", "offscreen renderer started" }));
    EXPECT_TRUE(session.isInitialized());
    ASSERT_NE(session.system(), nullptr);
    EXPECT_EQ(session.videoDeviceListModel()->deviceProvider(), session.system());
    // The preferences' 60 frames per second.
    EXPECT_TRUE(session.offscreenRenderer()->isStarted());
    EXPECT_EQ(session.offscreenRenderer()->renderInterval(), base::Microseconds(16666));
    EXPECT_EQ(initialized.count(), 1);
    EXPECT_TRUE(session.pluginManager()->pluginsLoaded());
    // No graphics hardware here: the software scene graph keeps the gate open.
    EXPECT_FALSE(session.unsupportedHardware());

    // The initial-load gate is posted without delay, the script with one of
    // two seconds, the sign-in refresh with one of five.
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1999));
    EXPECT_EQ(TakeSteps(), Steps { "initial load waits for sign-in" });
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(TakeSteps(), Steps { "start-up script" });
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2999));
    EXPECT_EQ(TakeSteps(), Steps {});
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(TakeSteps(), Steps { "token refresh bootstrap" });

    QPointer<ErrorLog> errorLog = session.errorLog();
    QPointer<PluginManager> pluginManager = session.pluginManager();
    QPointer<ScenesModel> scenes = session.scenes();
    QPointer<System> system = session.system();
    QPointer<AudioContextModel> audioContextModel = session.audioContextModel();
    scoped_refptr<OSRRender> renderer = session.offscreenRenderer();
    OSRRender::ShutdownOracle oracle = renderer->shutdownOracle();
    EXPECT_FALSE(oracle.Run());
    Session::Destroy();
    EXPECT_EQ(TakeSteps(),
              (Steps { "shutdown started", "token refresh timer", "event server",
                       "offscreen renderer shutdown begun", "scene lists", "system",
                       "audio context model", "error log and plug-in manager", "deferred deletions",
                       "weak pointers", "destroyed" }));
    EXPECT_TRUE(oracle.Run());
    EXPECT_TRUE(scenes.isNull());
    EXPECT_TRUE(system.isNull());
    EXPECT_TRUE(audioContextModel.isNull());
    // The session let go of the renderer; only this test holds it now.
    EXPECT_TRUE(renderer->HasOneRef());
    // Their deletion was delivered by the shutdown itself.
    EXPECT_TRUE(errorLog.isNull());
    EXPECT_TRUE(pluginManager.isNull());
    EXPECT_FALSE(Session::HasInstance());
    EXPECT_EQ(Session::MaybeGetPtr(), nullptr);
}

TEST_F(SessionTest, TasksPostedBeforeShutdownDoNothingAfterIt)
{
    Session::Create();
    Session::Get().initializeOnMainThread();
    base::WeakPtr<Session> weak = Session::Get().GetWeakPtr();
    Session::Get().shutdown();
    EXPECT_TRUE(Session::Get().isShutdown());
    EXPECT_FALSE(weak);
    TakeSteps();

    m_taskEnvironment.FastForwardBy(base::Seconds(10));
    EXPECT_EQ(TakeSteps(), Steps {});

    // Destroy() after an explicit shutdown does not shut down twice.
    Session::Destroy();
    EXPECT_EQ(TakeSteps(), Steps { "destroyed" });
}

TEST_F(SessionTest, EachSessionHasItsOwnIdentifier)
{
    Session::Create();
    const base::UnguessableToken first = Session::Get().identifier();
    Session::Destroy();
    Session::Create();
    EXPECT_NE(Session::Get().identifier(), first);
}

TEST_F(SessionTest, MissingResourceCountFollowsCategoryChanges)
{
    struct Case {
        Category previous;
        Category next;
        int expectedCount;
        int expectedSignals;
    };
    const Case cases[] = {
        { Category::kUnspecified, Category::kMissingResource, 1, 1 },
        { Category::kMissingResource, Category::kUnspecified, -1, 1 },
        { Category::kMissingResource, Category::kAlreadyInUse, -1, 1 },
        { Category::kMissingResource, Category::kMissingResource, 0, 0 },
        { Category::kUnspecified, Category::kAlreadyInUse, 0, 0 },
        { Category::kAlreadyInUse, Category::kAlreadyInUse, 0, 0 },
    };
    for (const Case& c : cases) {
        Session::Create();
        QSignalSpy changed(&Session::Get(), &Session::sessionErrorCountChanged);
        Session::ApplyMissingResourceCountDelta(c.previous, c.next);
        EXPECT_EQ(Session::Get().sessionErrorCount(), c.expectedCount)
            << int(c.previous) << " -> " << int(c.next);
        EXPECT_EQ(changed.count(), c.expectedSignals) << int(c.previous) << " -> " << int(c.next);
        Session::Destroy();
    }
    // Without a session nothing happens (objects may outlive it).
    Session::ApplyMissingResourceCountDelta(Category::kUnspecified, Category::kMissingResource);
}

TEST_F(SessionTest, ViewStateSettersSignalOnlyChanges)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy switcher(&session, &Session::showSceneSwitcherChanged);
    QSignalSpy warning(&session, &Session::developerWarningChanged);

    // As QML writes them.
    for (bool value : { true, true, false, false, true })
        session.setProperty("showSceneSwitcher", value);
    EXPECT_EQ(switcher.count(), 3);
    EXPECT_TRUE(session.showSceneSwitcher());

    for (const char* text : { "", "GPU busy", "GPU busy", "" })
        session.setProperty("developerWarning", QString::fromUtf8(text));
    EXPECT_EQ(warning.count(), 2);
    EXPECT_TRUE(session.developerWarning().isEmpty());
}

TEST_F(SessionTest, GetObjectWithIdRejectsTextThatIsNoIdentifier)
{
    Session::Create();
    for (const char* text : { "", "not a token", "00000000000000000000000000000000" })
        EXPECT_EQ(Session::Get().getObjectWithId(QString::fromUtf8(text)), nullptr) << text;
}

TEST_F(SessionTest, ClipboardFlagsFollowTheClipboardDocument)
{
    struct Case {
        const char* format;
        const char* text;
        bool sceneObjects;
        bool effects;
    };
    const Case cases[] = {
        { "application/json", R"({"app":"orvo","action":"paste-selection","data":{}})", true, false },
        { "application/json", R"({"app":"orvo","action":"paste-effect-selection","data":[]})", false,
          true },
        // A document without data, of another application or with another
        // spelling enables nothing.
        { "application/json", R"({"app":"orvo","action":"paste-selection"})", false, false },
        { "application/json", R"({"app":"Orvo","action":"paste-selection","data":{}})", false, false },
        { "application/json", R"({"app":"other","action":"paste-effect-selection","data":[]})", false,
          false },
        { "application/json", R"(["app","orvo"])", false, false },
        { "application/json", "{not json", false, false },
        { "text/plain", R"({"app":"orvo","action":"paste-selection","data":{}})", false, false },
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    Session::Create();
    Session& session = Session::Get();
    EXPECT_FALSE(session.clipboardContainsSceneObjects());
    EXPECT_FALSE(session.clipboardContainsEffects());
    for (const Case& c : cases) {
        auto* mime = new QMimeData;
        mime->setData(QString::fromUtf8(c.format), QByteArray(c.text));
        clipboard->setMimeData(mime);
        EXPECT_EQ(session.clipboardContainsSceneObjects(), c.sceneObjects) << c.text;
        EXPECT_EQ(session.clipboardContainsEffects(), c.effects) << c.text;
    }
    clipboard->clear();
    EXPECT_FALSE(session.clipboardContainsSceneObjects());
    EXPECT_FALSE(session.clipboardContainsEffects());
}

TEST_F(SessionTest, ClipboardLayersAreSeenAtConstructionAndEffectsOnlyOnChange)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* layers = new QMimeData;
    layers->setData(QStringLiteral("application/json"),
                    R"({"app":"orvo","action":"paste-selection","data":{}})");
    clipboard->setMimeData(layers);
    Session::Create();
    EXPECT_TRUE(Session::Get().clipboardContainsSceneObjects());
    Session::Destroy();

    auto* effects = new QMimeData;
    effects->setData(QStringLiteral("application/json"),
                     R"({"app":"orvo","action":"paste-effect-selection","data":[]})");
    clipboard->setMimeData(effects);
    Session::Create();
    EXPECT_FALSE(Session::Get().clipboardContainsEffects());
    clipboard->clear();
}

TEST_F(SessionTest, ScreenshotsWithoutAFrameSinkReportAnError)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy errors(&session, &Session::screenshotError);
    session.takeScreenshot(true);
    session.takeScreenshot(false);
    session.takeScreenshotToPath(QStringLiteral("/tmp"));
    ASSERT_EQ(errors.count(), 3);
    for (const QList<QVariant>& error : errors)
        EXPECT_EQ(error.at(0).toString(), "Screenshot capture is unavailable: no frame sink.");
}

TEST_F(SessionTest, CanvasFrameSourcesAreNamedWhileTheSessionExists)
{
    const streamcore::FrameSourceID main { 1 };
    const streamcore::FrameSourceID portrait { 2 };
    EXPECT_EQ(streamcore::FrameSourceID::GetExternalName(main), std::nullopt);
    Session::Create();
    EXPECT_EQ(streamcore::FrameSourceID::GetExternalName(main), "main");
    EXPECT_EQ(streamcore::FrameSourceID::GetExternalName(portrait), "portrait");
    Session::Destroy();
    EXPECT_EQ(streamcore::FrameSourceID::GetExternalName(main), std::nullopt);
    EXPECT_EQ(streamcore::FrameSourceID::GetExternalName(portrait), std::nullopt);
}

TEST_F(SessionTest, RenderIntervalIsOneSecondPerFrameSaturated)
{
    const base::TimeDelta largest = base::Microseconds(std::numeric_limits<int64_t>::max());
    struct Case {
        double rate;
        base::TimeDelta interval;
    };
    const Case cases[] = {
        { 60, base::Microseconds(16666) },
        { 30, base::Microseconds(33333) },
        { 59.94, base::Microseconds(16683) },
        { 1, base::Seconds(1) },
        { 0, largest },
        { -5, largest },
        { std::numeric_limits<double>::quiet_NaN(), largest },
        // Too slow a rate for 64 bits of microseconds saturates too.
        { 1e-20, largest },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Session::RenderIntervalForFrameRate(c.rate), c.interval) << c.rate;
}

TEST_F(SessionTest, CanvasPreferencesReachTheRendererAndTheLandscapeList)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    session.userPrefs()->setHorizontalSceneFrameRate(30);
    EXPECT_EQ(session.offscreenRenderer()->renderInterval(), base::Microseconds(33333));
    session.userPrefs()->setHorizontalSceneFrameRate(0);
    EXPECT_TRUE(session.offscreenRenderer()->renderInterval().is_max());

    session.userPrefs()->setHorizontalSceneSize(QSize(1280, 720));
    EXPECT_EQ(session.scenes()->sceneSize(), QSizeF(1280, 720));
    // The portrait canvas keeps its fixed size.
    EXPECT_EQ(session.verticalScenesModel()->sceneSize(), QSizeF(1080, 1920));
}

TEST_F(SessionTest, LogoutFadesTheMonitorOutputOut)
{
    Session::Create();
    Session& session = Session::Get();
    emit session.logoutInitiated();
    EXPECT_EQ(session.audioContext()->monitorOutputLevel(), 0.0f);
    EXPECT_EQ(session.audioContext()->lastFadeMilliseconds(), 1000);
}

TEST_F(SessionTest, SpeechToTextRunsOnlyWithItsFeatureAndStopsAtShutdown)
{
    base::test::ScopedFeatureList features;
    features.InitAndEnableFeature(kSpeechToText);
    Session::Create();
    SttService* stt = Session::Get().sttService();
    ASSERT_NE(stt, nullptr);
    EXPECT_FALSE(stt->isStopped());
    const std::vector<std::string> constructed = TakeSteps();
    EXPECT_NE(std::find(constructed.begin(), constructed.end(), "speech to text"), constructed.end());

    Session::Get().shutdown();
    EXPECT_TRUE(stt->isStopped());
    const std::vector<std::string> shutdown = TakeSteps();
    const auto stopped = std::find(shutdown.begin(), shutdown.end(), "speech to text");
    ASSERT_NE(stopped, shutdown.end());
    // Stopped after the system service and before the audio context model.
    EXPECT_EQ(*(stopped - 1), "system");
    EXPECT_EQ(*(stopped + 1), "audio context model");
}

TEST_F(SessionTest, QmlReadsTheMembersAsTheirObjects)
{
    Session::Create();
    Session& session = Session::Get();
    const struct {
        const char* property;
        QObject* object;
    } cases[] = {
        { "audioContext", session.audioContext() },
        { "scenes", session.scenes() },
        { "verticalScenesModel", session.verticalScenesModel() },
        { "undoSystem", session.undoSystem() },
        { "userPrefs", session.userPrefs() },
        { "errorLog", session.errorLog() },
        { "backups", session.backups() },
        { "videoDeviceListModel", session.videoDeviceListModel() },
        { "streamEvents", session.streamEvents() },
        { "pluginManager", session.pluginManager() },
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.object, nullptr) << c.property;
        EXPECT_EQ(session.property(c.property).value<QObject*>(), c.object) << c.property;
    }
    // Off unless its feature is on.
    EXPECT_EQ(session.property("sttService").value<QObject*>(), nullptr);
}

TEST_F(SessionTest, OutputsAndVirtualCameraAreMadeOnFirstReadAndGoAtShutdown)
{
    Session::Create();
    Session& session = Session::Get();
    EXPECT_EQ(session.existingOutputs(), nullptr);

    // As the root window's commands read them.
    auto* outputs = session.property("outputs").value<OutputsController*>();
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(session.existingOutputs(), outputs);
    EXPECT_EQ(session.outputs(), outputs);
    auto* camera = session.property("virtualCamera").value<VirtualCamera*>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(session.virtualCamera(), camera);
    QPointer<OutputsController> outputsAlive = outputs;
    QPointer<VirtualCamera> cameraAlive = camera;

    TakeSteps();
    session.shutdown();
    const std::vector<std::string> steps = TakeSteps();
    const auto cameraStep = std::find(steps.begin(), steps.end(), "virtual camera");
    ASSERT_NE(cameraStep, steps.end());
    // Before anything the camera shows is torn down.
    EXPECT_EQ(*(cameraStep - 1), "offscreen renderer shutdown begun");
    EXPECT_EQ(*(cameraStep + 1), "scene lists");
    EXPECT_TRUE(cameraAlive.isNull());
    // The outputs stay with the session until it is deleted.
    EXPECT_FALSE(outputsAlive.isNull());
    Session::Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(outputsAlive.isNull());
}

TEST_F(SessionTest, ShutdownWithoutAVirtualCameraSkipsIt)
{
    Session::Create();
    TakeSteps();
    Session::Destroy();
    const std::vector<std::string> steps = TakeSteps();
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "virtual camera"), steps.end());
}

class NoOpCommand : public UndoCommand
{
public:
    std::string_view commandId() const override { return "NoOp"; }
    QString description() const override { return QStringLiteral("nothing"); }
    bool execute() override { return true; }
    void revert() override { }
};

TEST_F(SessionTest, SwitchingThePortraitCanvasClearsTheUndoHistoryAndSignalsOnlyChanges)
{
    Session::Create();
    Session& session = Session::Get();
    EXPECT_FALSE(session.verticalCanvasEnabled());
    QSignalSpy changed(&session, &Session::verticalCanvasEnabledChanged);

    session.undoSystem()->executeCommand(std::make_unique<NoOpCommand>());
    ASSERT_TRUE(session.undoSystem()->canUndo());
    // The present value changes nothing, history included.
    session.setProperty("verticalCanvasEnabled", false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(session.undoSystem()->canUndo());

    session.setProperty("verticalCanvasEnabled", true);
    EXPECT_TRUE(session.verticalCanvasEnabled());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session.undoSystem()->canUndo());

    session.undoSystem()->executeCommand(std::make_unique<NoOpCommand>());
    session.setProperty("verticalCanvasEnabled", false);
    EXPECT_FALSE(session.verticalCanvasEnabled());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(session.undoSystem()->canUndo());
}

TEST_F(SessionTest, AudioIsNotReadyForEncodingBeforeTheAudioModelIs)
{
    Session::Create();
    Session& session = Session::Get();
    ASSERT_FALSE(session.audioContextModel()->isReady());
    bool ready = true;
    // As the root window calls it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&session, "ensureAudioReadyForEncoding",
                                          Q_RETURN_ARG(bool, ready)));
    EXPECT_FALSE(ready);
}

// How many times the initial load started.
int InitialLoads(const std::vector<std::string>& steps)
{
    return static_cast<int>(std::count(steps.begin(), steps.end(), "initial load started"));
}

TEST_F(SessionTest, InitialLoadWaitsForASignInOrASkip)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    TakeSteps();
    // The posted gate finds no reason to load: signed out, no switch.
    m_taskEnvironment.RunUntilIdle();
    EXPECT_EQ(TakeSteps(), Steps { "initial load waits for sign-in" });
    EXPECT_FALSE(session.initialLoadStarted());

    // A change of the sign-in state runs the gate again; still signed out.
    emit session.userPrefs()->userInfo()->isAuthenticatedChanged();
    EXPECT_EQ(TakeSteps(), Steps { "initial load waits for sign-in" });
    EXPECT_FALSE(session.initialLoadStarted());
}

TEST_F(SessionTest, InitialLoadStartsOnceForEachCause)
{
    enum class Cause { kSkipInWindow, kSkipSwitch, kUnderTest };
    for (Cause cause : { Cause::kSkipInWindow, Cause::kSkipSwitch, Cause::kUnderTest }) {
        SCOPED_TRACE(static_cast<int>(cause));
        base::test::ScopedCommandLine commandLine;
        if (cause == Cause::kSkipSwitch)
            commandLine.GetProcessCommandLine()->AppendSwitch("skip-login");
        streamcore::SetIsInTestForTesting(cause == Cause::kUnderTest);
        Session::Create();
        Session& session = Session::Get();
        session.initializeOnMainThread();
        TakeSteps();
        if (cause == Cause::kSkipInWindow) {
            // As the root window calls it.
            ASSERT_TRUE(QMetaObject::invokeMethod(&session, "skipLoginForSession"));
        }
        m_taskEnvironment.RunUntilIdle();
        EXPECT_TRUE(session.initialLoadStarted());
        EXPECT_EQ(TakeSteps(), (Steps { "initial load started", "last scene reload" }));

        // Every later reason to run the gate finds it open already.
        session.skipLoginForSession();
        session.skipLoginForSession();
        emit session.userPrefs()->userInfo()->isAuthenticatedChanged();
        session.maybeStartInitialSessionLoad();
        m_taskEnvironment.RunUntilIdle();
        EXPECT_EQ(InitialLoads(TakeSteps()), 0);
        Session::Destroy();
        streamcore::SetIsInTestForTesting(false);
    }
}

TEST_F(SessionTest, SkipBeforeInitialisationWaitsForThePostedGate)
{
    Session::Create();
    Session& session = Session::Get();
    session.skipLoginForSession();
    EXPECT_FALSE(session.initialLoadStarted());
    session.initializeOnMainThread();
    // Nothing loads within the initialisation itself.
    EXPECT_FALSE(session.initialLoadStarted());
    TakeSteps();
    m_taskEnvironment.RunUntilIdle();
    EXPECT_EQ(InitialLoads(TakeSteps()), 1);
}

TEST_F(SessionTest, InitialLoadNeverStartsAfterShutdown)
{
    base::test::ScopedCommandLine commandLine;
    commandLine.GetProcessCommandLine()->AppendSwitch("skip-login");
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    // The posted gate is still queued when the session shuts down.
    session.shutdown();
    TakeSteps();
    m_taskEnvironment.FastForwardBy(base::Seconds(10));
    session.skipLoginForSession();
    session.maybeStartInitialSessionLoad();
    EXPECT_EQ(TakeSteps(), Steps {});
    EXPECT_FALSE(session.initialLoadStarted());
}

using SessionDeathTest = SessionTest;

TEST_F(SessionDeathTest, MisuseStopsTheProcess)
{
    EXPECT_DEATH(Session::Get(), "instance");
    EXPECT_DEATH(Session::Destroy(), "instance");
    Session::Create();
    EXPECT_DEATH(Session::Create(), "!instance");
}

} // namespace
} // namespace Orvo
