// Copyright Orvo Studio authors.
#include "Session.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QtCore/QUrl>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QMimeData>
#include <QtCore/QProperty>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Backend/AudioContextModel.h"
#include "Model/EncoderTestSupport.h"
#include "base/json/values_util.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/OutputDescription.h"
#include "Backend/Output.h"
#include "Backend/BackendServiceOwner.h"
#include "Backend/DiscordPresenceManager.h"
#include "Backend/Integrations/IntegrationManager.h"
#include "Backend/Integrations/IntegrationRegistry.h"
#include "Backend/Integrations/UserObserver.h"
#include "Backend/Integrations/ZizStrategy.h"
#include "Backend/SoftwareUpdateController.h"
#include "Backend/StreamEventsController.h"
#include "Backend/SttService.h"
#include "Backend/System.h"
#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/UndoCommand.h"
#include "Core/UndoSystem.h"
#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioTrackModel.h"
#include "Model/Audio/AudioTrackSceneMatrixModel.h"
#include "Model/Audio/AudioTracksFilterModel.h"
#include "ErrorLog.h"
#include "Model/Object.h"
#include "Model/OutputsController.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/RestoreContextProvider.h"
#include "Model/SessionServices.h"
#include "Model/UserPrefs.h"
#include "Model/VerticalScenesModel.h"
#include "QuickSceneRenderer.h"
#include "Render/OSRRender.h"
#include "Render/VirtualCamera.h"
#include "ScopedRuntimeSwitchOverridesForTesting.h"
#include "UMAReporter.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "Backend/Integrations/UserInfo.h"
#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "streamcore/capture/capture_device_service.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/platform.h"
#include "streamcore/test/fake_virtual_camera_device.h"
#include "streamcore/user_data_service.h"
#include "streamcore/virtual_camera_contract.h"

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

    // A session made and initialised, as start-up leaves it.
    static Session& InitializedSession()
    {
        Session::Create();
        Session& session = Session::Get();
        session.initializeOnMainThread();
        return session;
    }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    std::vector<std::string> m_steps;
};

using Steps = std::vector<std::string>;

// The destructor's steps, after everything Destroy() shut down.
const std::vector<std::string> kDestructionSteps = {
    "frame source names unregistered", "offscreen renderer released", "scene renderer deleted",
    "software update controller deleted", "speech to text deleted", "audio context model deleted",
};

Steps Concat(Steps first, const Steps& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(SessionTest, StartUpAndShutdownRunInOrder)
{
    Session::Create();
    EXPECT_EQ(TakeSteps(),
              (Steps { "output video track source provider", "audio context",
                       "integration registry", "integration manager", "backups",
                       "plug-in manager", "stageable scenes", "scene switcher",
                       "offscreen renderer", "capture device service", "undo system", "error log",
                       "audio context model", "software update controller",
                       "video capture devices", "auth controller", "stream events",
                       "profile image provider", "platform sign-in strategy", "user preferences",
                       "sign-in reactions", "user observer", "scenes", "vertical scenes",
                       "discord presence", "focused scenes model", "audio track scene matrix",
                       "filtered audio tracks", "clipboard flags", "connections",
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
    // What the constructor wires between its members.
    ASSERT_NE(session.integrationRegistry(), nullptr);
    EXPECT_TRUE(session.integrationRegistry()->hasStrategy(ZizStrategy::ZizStrategyId()));
    ASSERT_NE(session.integrationManager(), nullptr);
    EXPECT_EQ(session.integrationManager()->authController(), session.authController());
    EXPECT_EQ(session.softwareUpdateController(), SoftwareUpdateController::Get());
    EXPECT_EQ(session.stageableScenes()->sourceModel(), session.scenes());
    EXPECT_EQ(session.focusedScenesModel(), session.scenes());
    ASSERT_NE(session.audioTrackSceneMatrixModel(), nullptr);
    EXPECT_EQ(session.audioTrackSceneMatrixModel()->scenes(), session.scenes());
    EXPECT_EQ(session.audioTrackSceneMatrixModel()->tracks(),
              session.audioContextModel()->trackModel());
    EXPECT_EQ(session.filteredAudioTracks()->sourceModel(), session.audioTrackSceneMatrixModel());
    EXPECT_EQ(session.filteredAudioTracks()->parent(), &session);
    ASSERT_NE(session.discordPresenceManager(), nullptr);
    EXPECT_EQ(&session.discordPresenceManager()->session(), &session);
    // Not headless: the observer follows the session's user-data service.
    ASSERT_NE(session.userObserver(), nullptr);
    EXPECT_EQ(session.userObserver()->userDataService(), session.userDataService());
    EXPECT_TRUE(streamcore::IsCaptureDeviceServiceRunning());

    QSignalSpy initialized(&session, &Session::isInitializedChanged);
    session.initializeOnMainThread();
    EXPECT_EQ(TakeSteps(),
              (Steps { "event server", "system", "initialized", "plug-ins", "start-up tasks posted",
                       "start-up script posted", "token refresh posted",
                       "offscreen renderer started" }));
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
    // Usage reporting starts from a posted task, not within the initialisation.
    EXPECT_FALSE(UMAReporter::GetInstance()->isStarted());

    // The initial-load gate, the virtual camera refresh and usage reporting
    // are posted without delay, the script with one of two seconds, the
    // sign-in refresh with one of five.
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1999));
    EXPECT_EQ(TakeSteps(), (Steps { "initial load waits for sign-in", "virtual camera info refreshed",
                                    "usage reporting started" }));
    EXPECT_TRUE(UMAReporter::GetInstance()->isStarted());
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
    QPointer<AudioTrackSceneMatrixModel> matrix = session.audioTrackSceneMatrixModel();
    QPointer<QuickSceneRenderer> sceneRenderer = session.sceneRenderer();
    QPointer<SoftwareUpdateController> updates = session.softwareUpdateController();
    scoped_refptr<OSRRender> renderer = session.offscreenRenderer();
    OSRRender::ShutdownOracle oracle = renderer->shutdownOracle();
    EXPECT_FALSE(oracle.Run());
    EXPECT_FALSE(streamcore::IsCaptureDeviceServiceConsumerShuttingDown());
    TakeSteps();
    Session::Destroy();
    EXPECT_EQ(TakeSteps(),
              Concat({ "shutdown started", "token refresh timer", "event server", "usage reporting",
                       "offscreen renderer shutdown begun", "capture device service",
                       "scene renderer", "session storage", "scene lists", "system",
                       "audio context model", "error log and plug-in manager", "deferred deletions",
                       "output video track source provider", "weak pointers",
                       "browser frame mailboxes invalidated" },
                     Concat(kDestructionSteps, { "destroyed" })));
    EXPECT_TRUE(oracle.Run());
    EXPECT_FALSE(streamcore::IsCaptureDeviceServiceRunning());
    EXPECT_FALSE(UMAReporter::GetInstance()->isStarted());
    EXPECT_TRUE(scenes.isNull());
    EXPECT_TRUE(matrix.isNull());
    EXPECT_TRUE(sceneRenderer.isNull());
    EXPECT_TRUE(system.isNull());
    EXPECT_TRUE(audioContextModel.isNull());
    EXPECT_TRUE(updates.isNull());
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

    // Neither the initial load, the virtual camera refresh, usage reporting,
    // the script nor the sign-in refresh runs.
    m_taskEnvironment.FastForwardBy(base::Seconds(10));
    EXPECT_EQ(TakeSteps(), Steps {});
    EXPECT_FALSE(UMAReporter::GetInstance()->isStarted());

    // Destroy() after an explicit shutdown does not shut down twice.
    Session::Destroy();
    EXPECT_EQ(TakeSteps(), Concat({ "browser frame mailboxes invalidated" },
                                  Concat(kDestructionSteps, { "destroyed" })));
}

TEST_F(SessionTest, HeadlessModeKeepsUserDataAndUsageReportingOff)
{
    ScopedRuntimeSwitchOverridesForTesting headless(true, true, false);
    Session::Create();
    Session& session = Session::Get();
    ASSERT_NE(session.userObserver(), nullptr);
    EXPECT_EQ(session.userObserver()->userDataService(), nullptr);
    session.initializeOnMainThread();
    TakeSteps();
    m_taskEnvironment.FastForwardBy(base::Seconds(1));
    const Steps steps = TakeSteps();
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "usage reporting started"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "virtual camera info refreshed"), steps.end());
    EXPECT_FALSE(UMAReporter::GetInstance()->isStarted());
}

TEST_F(SessionTest, AVideoSourceProviderKeptPastShutdownAnswersNoSession)
{
    Session::Create();
    Session& session = Session::Get();
    scoped_refptr<OutputVideoTrackSourceProvider> provider =
        session.outputVideoTrackSourceProvider();
    ASSERT_TRUE(session.outputVideoTrackSourceProvider()->hasSession());
    struct Case {
        OutputVideoTrack::VideoSource source;
        QSize size;
        uint32_t frameSource;
    };
    const Case cases[] = {
        { OutputVideoTrack::VideoSource::HORIZONTAL, QSize(1920, 1080), 1 },
        { OutputVideoTrack::VideoSource::VERTICAL, QSize(1080, 1920), 2 },
    };
    for (const Case& c : cases) {
        const VideoSourceSettings settings = provider->GetSettingsForVideoSource(c.source);
        EXPECT_EQ(settings.size, c.size);
        EXPECT_EQ(settings.frameRate, 60);
        EXPECT_EQ(settings.frameSourceId, streamcore::FrameSourceID(base::Token(c.frameSource, 0)));
    }
    // The landscape size follows the preferences; the portrait one is fixed.
    session.userPrefs()->setHorizontalSceneSize(QSize(1280, 720));
    EXPECT_EQ(provider->GetSettingsForVideoSource(OutputVideoTrack::VideoSource::HORIZONTAL).size,
              QSize(1280, 720));

    TakeSteps();
    Session::Destroy();
    const Steps steps = TakeSteps();
    const auto cleared = std::find(steps.begin(), steps.end(), "output video track source provider");
    ASSERT_NE(cleared, steps.end());
    // After every member that could ask is gone, before the weak pointers.
    EXPECT_EQ(*(cleared - 1), "deferred deletions");
    EXPECT_EQ(*(cleared + 1), "weak pointers");
    for (const Case& c : cases) {
        const VideoSourceSettings settings = provider->GetSettingsForVideoSource(c.source);
        EXPECT_TRUE(settings.size.isEmpty());
        EXPECT_EQ(settings.frameRate, 0);
        EXPECT_EQ(settings.frameSourceId, streamcore::FrameSourceID());
    }
    EXPECT_TRUE(provider->HasOneRef());
}

TEST_F(SessionTest, EachSessionHasItsOwnIdentifier)
{
    Session::Create();
    const base::UnguessableToken first = Session::Get().identifier();
    Session::Destroy();
    Session::Create();
    EXPECT_NE(Session::Get().identifier(), first);
}

TEST_F(SessionTest, ModelObjectsReachTheSessionWhileItLives)
{
    // Restore passes keep their crash checkpoint in the data directory.
    base::ScopedTempDir dataDir;
    ASSERT_TRUE(dataDir.CreateUniqueTempDir());
    base::test::ScopedCommandLine commandLine;
    commandLine.GetProcessCommandLine()->AppendSwitchPath("data-path", dataDir.GetPath());
    Session::Create();
    Session& session = Session::Get();
    ASSERT_NE(SessionServices::Get(), nullptr);
    QSignalSpy logged(session.errorLog(), &ErrorLog::errorsChanged);

    // Outside a restore an object's error goes to the log at once; during a
    // pass the provider opened, it arrives when the pass ends.
    Object* object = new Object();
    object->logError(QStringLiteral("Camera unavailable"), QStringLiteral("offline"),
                     Category::kMissingResource);
    EXPECT_EQ(session.sessionErrorCount(), 1);
    ASSERT_EQ(session.errorLog()->errors().size(), 1u);
    bool passEnded = false;
    scoped_refptr<streamcore::RestoreContext> pass
        = SessionServices::Get()->restoreContextProvider()->createContext(
            base::BindOnce([](bool* ended) { *ended = true; }, &passEnded));
    object->setAsyncRestore(true);
    object->restoreFrom(pass, {});
    object->logError(QStringLiteral("Late"), QStringLiteral("file"));
    pass = nullptr;
    EXPECT_EQ(session.errorLog()->errors().size(), 1u);
    object->restoreComplete();
    EXPECT_TRUE(passEnded);
    EXPECT_EQ(session.errorLog()->errors().size(), 2u);
    EXPECT_EQ(logged.count(), 2);

    object->destroySoon();
    Session::Destroy();
    EXPECT_EQ(SessionServices::Get(), nullptr);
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

TEST_F(SessionTest, TheLandscapeRendererFollowsTheCurrentSceneOnceStarted)
{
    Session::Create();
    Session& session = Session::Get();
    Scene* first = session.addScene();
    session.initializeOnMainThread();
    QuickSceneRenderer* renderer = session.sceneRenderer();
    EXPECT_EQ(renderer->objectName(), "PrimarySceneRenderer");
    EXPECT_EQ(renderer->scene(), first);
    Scene* second = session.addScene();
    EXPECT_EQ(renderer->scene(), first);
    session.setCurrentScene(second);
    EXPECT_EQ(renderer->scene(), second);
}

TEST_F(SessionTest, ScreenshotsWaitForAFrameOfTheChosenCanvas)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy errors(&session, &Session::screenshotError);
    session.takeScreenshot(true);
    // With the portrait canvas off the landscape canvas is taken.
    session.takeScreenshot(false);
    EXPECT_EQ(errors.count(), 0);
    const scoped_refptr<streamcore::CapturableFrameSink> sink
        = session.offscreenRenderer()->frameSink();
    EXPECT_EQ(sink->CaptureClientCount(streamcore::FrameSourceID(base::Token(1, 0))), 1u);
    EXPECT_EQ(sink->CaptureClientCount(streamcore::FrameSourceID(base::Token(2, 0))), 0u);
    EXPECT_EQ(session.screenshotGrabber().inFlightCountForTesting(), 2);
}

TEST_F(SessionTest, CanvasFrameSourcesAreNamedWhileTheSessionExists)
{
    const streamcore::FrameSourceID main { base::Token(1, 0) };
    const streamcore::FrameSourceID portrait { base::Token(2, 0) };
    EXPECT_EQ(streamcore::FrameSourceID::LookupRegisteredName(main), std::nullopt);
    Session::Create();
    EXPECT_EQ(streamcore::FrameSourceID::LookupRegisteredName(main), "main");
    EXPECT_EQ(streamcore::FrameSourceID::LookupRegisteredName(portrait), "portrait");
    Session::Destroy();
    EXPECT_EQ(streamcore::FrameSourceID::LookupRegisteredName(main), std::nullopt);
    EXPECT_EQ(streamcore::FrameSourceID::LookupRegisteredName(portrait), std::nullopt);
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
    // A rate the canvas cannot run at is refused; the renderer keeps going.
    session.userPrefs()->setHorizontalSceneFrameRate(0);
    EXPECT_EQ(session.offscreenRenderer()->renderInterval(), base::Microseconds(33333));

    session.userPrefs()->setHorizontalSceneSize(QSize(1280, 720));
    EXPECT_EQ(session.scenes()->sceneSize(), QSizeF(1280, 720));
    // The portrait canvas keeps its fixed size.
    EXPECT_EQ(session.verticalScenesModel()->sceneSize(), QSizeF(1080, 1920));
}

TEST_F(SessionTest, CanvasPreferencesChangedAfterShutdownReachNothing)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    session.shutdown();
    // The preferences stay until the session is deleted; the scene lists and
    // the renderer's run do not.
    session.userPrefs()->setHorizontalSceneSize(QSize(1280, 720));
    session.userPrefs()->setHorizontalSceneFrameRate(30);
    EXPECT_EQ(session.scenes(), nullptr);
    EXPECT_EQ(session.userPrefs()->horizontalSceneWidth(), 1280);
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

TEST_F(SessionTest, SwitchingThePortraitCanvasOffBacksTheSessionUpFirst)
{
    Session& session = InitializedSession();
    session.addScene();
    BackupManager* backups = session.backups();
    const int before = backups->count();
    // As the window's flows call it: by name.
    bool saved = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(backups, "saveBackup", Q_RETURN_ARG(bool, saved),
        Q_ARG(QString, QStringLiteral("New Session")), Q_ARG(QString, QStringLiteral("before clearing"))));
    EXPECT_TRUE(saved);
    ASSERT_EQ(backups->count(), before + 1);

    session.setVerticalCanvasEnabled(true);
    session.setVerticalCanvasEnabled(false);
    ASSERT_EQ(backups->count(), before + 2);
    const QModelIndex last = backups->index(backups->count() - 1);
    EXPECT_EQ(last.data(BackupManager::NameRole).toString(), QStringLiteral("Vertical Canvas Disabled"));
    EXPECT_EQ(last.data(BackupManager::DescriptionRole).toString(),
        QStringLiteral("Automatically created backup before disabling vertical canvas."));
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
    outputs->setForTesting({ { "isStreaming", true }, { "isRecording", true } });

    TakeSteps();
    session.shutdown();
    const std::vector<std::string> steps = TakeSteps();
    const auto cameraStep = std::find(steps.begin(), steps.end(), "virtual camera");
    ASSERT_NE(cameraStep, steps.end());
    // Before anything the camera shows is torn down.
    EXPECT_EQ(*(cameraStep - 1), "offscreen renderer shutdown begun");
    EXPECT_EQ(*(cameraStep + 1), "capture device service");
    EXPECT_TRUE(cameraAlive.isNull());
    // The outputs stop after the renderers and before the session store
    // goes, and stay with the session until it is deleted.
    const auto outputsStep = std::find(steps.begin(), steps.end(), "outputs");
    ASSERT_NE(outputsStep, steps.end());
    EXPECT_EQ(*(outputsStep - 1), "scene renderer");
    EXPECT_EQ(*(outputsStep + 1), "session storage");
    ASSERT_FALSE(outputsAlive.isNull());
    EXPECT_FALSE(outputs->isStreaming());
    EXPECT_FALSE(outputs->isRecording());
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

TEST_F(SessionTest, TheOutputsAreTheStoredDescriptionsInTheirOrder)
{
    Session::Create();
    Session& session = Session::Get();
    const OutputDescriptionsModel::Descriptions descriptions
        = session.userPrefs()->outputDescriptions()->items();
    OutputsController* outputs = session.outputs();
    // A new installation's six standard outputs.
    ASSERT_EQ(descriptions.size(), 6u);
    ASSERT_EQ(outputs->rowCount(), 6);
    const QList<Output*> all = outputs->getAllOutputs();
    for (size_t row = 0; row < descriptions.size(); ++row) {
        EXPECT_EQ(all[row]->id().toStdString(),
                  base::UnguessableTokenToValue(descriptions[row]->id()).GetString())
            << row;
    }
    ASSERT_NE(outputs->recordingOutput(), nullptr);
    EXPECT_EQ(outputs->recordingOutput()->outputType(), Output::OutputType::Recording);
    ASSERT_NE(outputs->clippingOutput(), nullptr);
    EXPECT_EQ(outputs->clippingOutput()->outputType(), Output::OutputType::Clipper);
}

TEST_F(SessionTest, ARecordingStartsWithTheProgramAudioAndStops)
{
    Session::Create();
    Session& session = Session::Get();
    OutputsController* outputs = session.outputs();
    Output* recording = outputs->recordingOutput();
    ASSERT_NE(recording, nullptr);
    base::ScopedTempDir folder;
    ASSERT_TRUE(folder.CreateUniqueTempDir());
    recording->description()->set_uri(
        QUrl::fromLocalFile(QString::fromStdString(folder.GetPath().value())).toString());
    // The audio encoder gets the program's 48 kHz stereo, so the start goes
    // on to the muxer instead of failing in the encoder.
    outputs->startRecording();
    test::RunUntil([&] { return recording->state() != Output::State::Starting; });
    EXPECT_EQ(recording->state(), Output::State::Started) << recording->errorMessage().toStdString();
    outputs->stopRecording();
    EXPECT_EQ(recording->state(), Output::State::Stopped);
}

TEST_F(SessionTest, TheVirtualCameraShowsTheLandscapeCanvasAndFollowsItsPreferences)
{
    // The camera device's socket lives in a runtime directory of the test's own.
    base::ScopedTempDir runtimeDir;
    ASSERT_TRUE(runtimeDir.CreateUniqueTempDir());
    struct RestoreRuntimeDir {
        ~RestoreRuntimeDir() { setenv("XDG_RUNTIME_DIR", saved.c_str(), 1); }
        std::string saved;
    } restore { getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "" };
    setenv("XDG_RUNTIME_DIR", runtimeDir.GetPath().value().c_str(), 1);
    ASSERT_EQ(mkdir(streamcore::VirtualCameraSocketDirectory().value().c_str(), 0700), 0);

    Session::Create();
    Session& session = Session::Get();
    UserPrefs* prefs = session.userPrefs();
    prefs->setHorizontalSceneSize(QSize(1280, 720));
    VirtualCamera* camera = session.virtualCamera();
    EXPECT_EQ(camera->frameSize(), QSize(1280, 720));
    EXPECT_EQ(camera->frameRate(), prefs->horizontalSceneFrameRate());

    // Changes after the camera is made reach it too.
    prefs->setHorizontalSceneSize(QSize(1920, 1080));
    prefs->setHorizontalSceneFrameRate(30);
    EXPECT_EQ(camera->frameSize(), QSize(1920, 1080));
    EXPECT_EQ(camera->frameRate(), 30);

    // A start asks the offscreen renderer for the landscape canvas's frames.
    streamcore::FakeVirtualCameraDevice device(
        streamcore::VirtualCameraSocketPath(streamcore::kVirtualCameraDeviceUID),
        streamcore::kVirtualCameraConnectionModel);
    const scoped_refptr<streamcore::CapturableFrameSink> sink
        = session.offscreenRenderer()->frameSink();
    camera->start();
    while (camera->state() == VirtualCamera::State::Starting) {
        m_taskEnvironment.RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(camera->state(), VirtualCamera::State::Started) << camera->errorMessage().toStdString();
    EXPECT_EQ(sink->CaptureClientCount(Session::kMainCanvasSource), 1u);
    EXPECT_EQ(sink->CaptureClientCount(Session::kPortraitCanvasSource), 0u);
    camera->stop();
    while (camera->state() != VirtualCamera::State::Stopped) {
        m_taskEnvironment.RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sink->CaptureClientCount(Session::kMainCanvasSource), 0u);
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
    EXPECT_EQ(TakeSteps(), (Steps { "initial load waits for sign-in", "virtual camera info refreshed",
                                    "usage reporting started" }));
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
        EXPECT_EQ(TakeSteps(), (Steps { "initial load started", "last scene reload",
                                        "virtual camera info refreshed", "usage reporting started" }));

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

TEST_F(SessionTest, SigningInOpensTheInitialLoadAndFadesTheMonitorIn)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    m_taskEnvironment.RunUntilIdle();
    ASSERT_FALSE(session.initialLoadStarted());
    session.audioContext()->fadeMonitorOutputTo(0.0f, 1);
    TakeSteps();

    // As a sign-in strategy stores the account's token.
    UserInfo* user = session.userPrefs()->userInfo();
    user->setAccessToken(QStringLiteral("access"));
    EXPECT_TRUE(user->isAuthenticated());
    EXPECT_TRUE(session.initialLoadStarted());
    EXPECT_EQ(InitialLoads(TakeSteps()), 1);
    EXPECT_EQ(session.audioContext()->monitorOutputLevel(), 1.0f);
    EXPECT_EQ(session.audioContext()->lastFadeMilliseconds(), 1000);

    // Losing the sign-in runs the gate again (already open) and fades nothing
    // in.
    session.audioContext()->fadeMonitorOutputTo(0.5f, 1);
    user->setAccessToken(QString());
    EXPECT_EQ(InitialLoads(TakeSteps()), 0);
    EXPECT_EQ(session.audioContext()->monitorOutputLevel(), 0.5f);
}

TEST_F(SessionTest, LogoutSignsOutUnlessAnOutputIsLive)
{
    Session::Create();
    Session& session = Session::Get();
    UserInfo* user = session.userPrefs()->userInfo();
    user->setRefreshToken(QStringLiteral("refresh"));
    user->setAccessToken(QStringLiteral("access"));
    QSignalSpy logouts(&session, &Session::logoutInitiated);
    QSignalSpy canLogout(&session, &Session::canLogoutChanged);
    // No outputs controller: nothing can be live.
    EXPECT_TRUE(session.property("canLogout").toBool());

    for (const char* live : { "isStreaming", "isRecording" }) {
        SCOPED_TRACE(live);
        session.outputs()->setForTesting({ { QString::fromLatin1(live), true } });
        EXPECT_FALSE(session.canLogout());
        // As the account menu calls it.
        ASSERT_TRUE(QMetaObject::invokeMethod(&session, "logout"));
        EXPECT_EQ(logouts.count(), 0);
        EXPECT_TRUE(user->isAuthenticated());
        session.outputs()->setForTesting({ { QString::fromLatin1(live), false } });
        EXPECT_TRUE(session.canLogout());
    }
    // Made once, then each state change going on and off.
    EXPECT_EQ(canLogout.count(), 5);

    session.logout();
    EXPECT_EQ(logouts.count(), 1);
    EXPECT_FALSE(user->isAuthenticated());
    EXPECT_TRUE(user->refreshToken().isEmpty());
    EXPECT_EQ(session.audioContext()->monitorOutputLevel(), 0.0f);
}

TEST_F(SessionTest, AnAuthorisationFailureWithoutARefreshTokenSignsTheUserOut)
{
    Session::Create();
    Session& session = Session::Get();
    UserInfo* user = session.userPrefs()->userInfo();
    user->setAccessToken(QStringLiteral("access"));
    user->setRefreshToken(QStringLiteral("refresh"));
    // With a refresh token the sign-in is renewed, not dropped.
    session.refreshAuthFromAuthFailure();
    EXPECT_TRUE(user->isAuthenticated());
    user->setRefreshToken(QString());
    session.refreshAuthFromAuthFailure();
    EXPECT_FALSE(user->isAuthenticated());
}

TEST_F(SessionTest, TheApiClientAndUserDataServiceAreMadeOnceOverTheUsersToken)
{
    for (const char* endpoint : { "", "https://api.example.test/v1" }) {
        SCOPED_TRACE(endpoint);
        base::test::ScopedCommandLine commandLine;
        if (*endpoint)
            commandLine.GetProcessCommandLine()->AppendSwitchASCII("orvo-api-endpoint", endpoint);
        Session::Create();
        Session& session = Session::Get();
        UserInfo* user = session.userPrefs()->userInfo();
        scoped_refptr<streamcore::genapi::OrvoAPI> api = session.orvoApi();
        ASSERT_TRUE(api);
        // No address is built in: only the switch names one.
        EXPECT_EQ(api->endpoint(), endpoint);
        EXPECT_EQ(session.orvoApi(), api);
        scoped_refptr<streamcore::UserDataService> service = session.userDataService();
        EXPECT_EQ(service->api(), api);
        EXPECT_EQ(session.userDataService(), service);

        // The observer hands every new token on and asks for fresh data.
        user->setAccessToken(QStringLiteral("first"));
        EXPECT_EQ(api->access_token(), "first");
        EXPECT_EQ(service->refresh_count(), 1);
        session.refreshUserData();
        EXPECT_EQ(service->refresh_count(), 2);
        user->setAccessToken(QString());
        EXPECT_EQ(api->access_token(), "");
        EXPECT_EQ(service->refresh_count(), 2);
        // Updates reach the observer on its own sequence.
        m_taskEnvironment.RunUntilIdle();
        const int updates = session.userObserver()->userDataUpdates();
        service->ClearCache();
        m_taskEnvironment.RunUntilIdle();
        EXPECT_EQ(session.userObserver()->userDataUpdates(), updates + 1);
        Session::Destroy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SessionTest, TheApiEndpointIsLoggedWithoutItsCredentials)
{
    const std::string endpoint = "https://user:secret@api.example.test/v1?token=abc";
    base::test::ScopedCommandLine commandLine;
    commandLine.GetProcessCommandLine()->AppendSwitchASCII("orvo-api-endpoint", endpoint);
    std::vector<std::string> lines;
    {
        logging::ScopedLoggingSettings settings;
        base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessage);
        // The user observer makes the client with the session.
        Session::Create();
        lines = log.lines();
    }
    EXPECT_EQ(Session::Get().orvoApi()->endpoint(), endpoint);
    const auto logged = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Using custom API endpoint: ", 0) == 0;
    });
    ASSERT_NE(logged, lines.end());
    EXPECT_EQ(*logged, "Using custom API endpoint: https://api.example.test/v1\n");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(SessionTest, AVideoSourceProviderIsSharedAcrossThreads)
{
    Session::Create();
    scoped_refptr<OutputVideoTrackSourceProvider> provider =
        Session::Get().outputVideoTrackSourceProvider();
    // Output tracks take and drop references on their own threads while the
    // session shuts down on the main one; an ask that meets the shutdown gets
    // one answer or the other (nothing changes the preferences meanwhile).
    std::vector<VideoSourceSettings> answers[2];
    std::vector<std::thread> threads;
    for (auto& answersOfThread : answers) {
        threads.emplace_back([provider, &answersOfThread] {
            for (int i = 0; i < 2000; ++i) {
                scoped_refptr<OutputVideoTrackSourceProvider> held = provider;
                if (i % 100 == 0)
                    answersOfThread.push_back(held->GetSettingsForVideoSource(
                        OutputVideoTrack::VideoSource::VERTICAL));
            }
        });
    }
    for (int i = 0; i < 2000; ++i)
        scoped_refptr<OutputVideoTrackSourceProvider> held = provider;
    Session::Destroy();
    for (std::thread& thread : threads)
        thread.join();
    // Every answer is either the canvas's or, after shutdown, the empty one.
    for (const auto& answersOfThread : answers) {
        for (const VideoSourceSettings& settings : answersOfThread) {
            EXPECT_TRUE(settings.size == QSize(1080, 1920) || settings.size.isEmpty());
        }
    }
    EXPECT_TRUE(provider->HasOneRef());
}

TEST_F(SessionTest, SceneFocusFollowsTheFocusedList)
{
    Session::Create();
    Session& session = Session::Get();
    ScenesModel* landscape = session.scenes();
    VerticalScenesModel* portrait = session.verticalScenesModel();
    QSignalSpy current(&session, &Session::currentSceneChanged);
    QSignalSpy focused(&session, &Session::focusedSceneChanged);
    QSignalSpy focusedModel(&session, &Session::focusedScenesModelChanged);
    const int sceneUpdates = session.filteredAudioTracks()->sceneUpdates();

    // The landscape list has the focus: its current scene is the focused one,
    // and the mixer follows it.
    emit landscape->currentSceneChanged();
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(focused.count(), 1);
    EXPECT_EQ(session.filteredAudioTracks()->sceneUpdates(), sceneUpdates + 1);
    EXPECT_EQ(session.filteredAudioTracks()->scene(), session.currentScene());
    emit portrait->currentSceneChanged();
    EXPECT_EQ(focused.count(), 1);

    // As the portrait canvas's view takes the focus.
    session.setProperty("focusedScenesModel", QVariant::fromValue<QObject*>(portrait));
    EXPECT_EQ(session.focusedScenesModel(), portrait);
    EXPECT_EQ(focusedModel.count(), 1);
    session.setFocusedScenesModel(portrait);
    EXPECT_EQ(focusedModel.count(), 1);
    emit portrait->currentSceneChanged();
    EXPECT_EQ(focused.count(), 2);
    emit landscape->currentSceneChanged();
    EXPECT_EQ(current.count(), 2);
    EXPECT_EQ(focused.count(), 2);

    // Once shut down the current scene reads as null.
    session.shutdown();
    EXPECT_EQ(session.currentScene(), nullptr);
    EXPECT_EQ(session.focusedScene(), nullptr);
}

TEST_F(SessionTest, StagedSceneAndPortraitFlagsSignalOnlyChanges)
{
    Session::Create();
    Session& session = Session::Get();
    Scene scene;
    QSignalSpy staged(&session, &Session::stagedSceneChanged);
    session.setProperty("stagedScene", QVariant::fromValue<QObject*>(&scene));
    session.setStagedScene(&scene);
    EXPECT_EQ(session.stagedScene(), &scene);
    EXPECT_EQ(staged.count(), 1);

    const struct {
        const char* property;
        void (Session::*signal)();
    } cases[] = {
        { "verticalCanvasWasEnabledOnce", &Session::verticalCanvasWasEnabledOnceChanged },
        { "verticalVirtualCamera", &Session::verticalVirtualCameraChanged },
    };
    for (const auto& c : cases) {
        QSignalSpy changed(&session, c.signal);
        for (bool value : { false, true, true, false })
            session.setProperty(c.property, value);
        EXPECT_EQ(changed.count(), 2) << c.property;
    }
}

TEST_F(SessionTest, ObjectsMadeOnFirstReadAreMadeOnce)
{
    Session::Create();
    Session& session = Session::Get();
    auto* renderer = session.property("sceneRenderer").value<QuickSceneRenderer*>();
    auto* portraitRenderer = session.property("verticalSceneRenderer").value<QuickSceneRenderer*>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(portraitRenderer, nullptr);
    EXPECT_EQ(session.sceneRenderer(), renderer);
    EXPECT_EQ(renderer->scenes(), session.scenes());
    EXPECT_EQ(renderer->frameSourceId(), streamcore::FrameSourceID(base::Token(1, 0)));
    EXPECT_EQ(portraitRenderer->scenes(), session.verticalScenesModel());
    EXPECT_EQ(portraitRenderer->frameSourceId(), streamcore::FrameSourceID(base::Token(2, 0)));

    for (const char* property : { "browserDeviceDebugModel", "captureAudioDebugModel" }) {
        auto* model = session.property(property).value<QObject*>();
        ASSERT_NE(model, nullptr) << property;
        EXPECT_EQ(model->parent(), &session) << property;
        EXPECT_EQ(session.property(property).value<QObject*>(), model) << property;
    }
    // Nothing imports yet.
    EXPECT_EQ(session.property("importer").value<QObject*>(), nullptr);
}

TEST_F(SessionTest, ScreenshotGrabberFailuresReachQml)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy errors(&session, &Session::screenshotError);
    // A grabber that was never given a frame sink refuses at once.
    session.screenshotGrabber().captureNextFrame(QString(), QSize(10, 10), QStringLiteral("png"), 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "A frame sink must be set to perform a capture.");
}

TEST_F(SessionTest, ScreenshotsOfTheCanvasesUseTheRenderersFrameSink)
{
    Session::Create();
    Session& session = Session::Get();
    for (auto source :
        { OutputVideoTrack::VideoSource::HORIZONTAL, OutputVideoTrack::VideoSource::VERTICAL }) {
        const VideoSourceSettings settings = session.GetSettingsForVideoSource(source);
        EXPECT_EQ(settings.frameSink, session.offscreenRenderer()->frameSink());
    }
    std::optional<std::string> error;
    session.TakeScreenshotAsync(QSize(), ScreenshotGrabber::ImageCodec::Png,
        OutputVideoTrack::VideoSource::VERTICAL,
        base::BindOnce([](std::optional<std::string>* error,
                           base::expected<ScreenshotGrabber::EncodedImage, std::string> result) {
            *error = result.has_value() ? std::string() : result.error();
        }, &error));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Vertical canvas is not enabled. Enable Multi Canvas mode in Orvo Studio "
                      "before taking a vertical screenshot.");
}

TEST_F(SessionTest, AddingASceneIsRecorded)
{
    std::vector<QString> names;
    SetInteractionObserverForTesting(base::BindRepeating(
        [](std::vector<QString>* names, const QJsonObject& record) {
            names->push_back(record.value(QStringLiteral("name")).toString());
        },
        &names));
    Session::Create();
    Scene* added = nullptr;
    // As the root window's command calls it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&Session::Get(), "addScene",
                                          Q_RETURN_ARG(Orvo::Scene*, added)));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name(), "Scene");
    // The first scene of the canvas is the one shown.
    EXPECT_EQ(Session::Get().currentScene(), added);
    EXPECT_EQ(Session::Get().scenes()->indexOf(added), 0);
    EXPECT_EQ(names, std::vector<QString> { QStringLiteral("sceneAdded") });
    SetInteractionObserverForTesting({});
}

TEST_F(SessionTest, PlatformWindowFlagsGiveTheWindowItsNativeWindow)
{
    Session::Create();
    QQuickWindow window;
    ASSERT_EQ(window.handle(), nullptr);
    // As the root window calls it when its component completes, before it is
    // shown.
    EXPECT_TRUE(QMetaObject::invokeMethod(&Session::Get(), "setPlatformWindowFlags",
                                          Q_ARG(QQuickWindow*, &window)));
    EXPECT_NE(window.handle(), nullptr);
    EXPECT_FALSE(window.isVisible());
}

// What QML code and the script API bind to by name: each signal, invokable
// and property they use, with its argument and value types, whether QML may
// write it and the signal that tells of its changes. Where each stands in
// the declaration is nobody's concern.
TEST_F(SessionTest, SignalsQmlConnectsToExist)
{
    const QMetaObject& meta = Session::staticMetaObject;
    for (const char* signal :
         { "isInitializedChanged()", "sessionErrorCountChanged()", "canLogoutChanged()",
           "developerWarningChanged()", "clipboardContainsSceneObjectsChanged()",
           "clipboardContainsEffectsChanged()", "proxyWsUrlChanged()",
           "eventRouterEndpointChanged()", "currentSceneChanged()", "focusedSceneChanged()",
           "focusedScenesModelChanged()", "verticalCanvasEnabledChanged()",
           "verticalCanvasWasEnabledOnceChanged()", "verticalVirtualCameraChanged()",
           "stagedSceneChanged()", "logoutInitiated()", "authUrlGenerated(QString)",
           "isEmptySingleSceneOnStartupChanged()", "importerChanged()", "sessionSaved()",
           "sessionRestored()", "showSceneSwitcherChanged()", "screenshotError(QString)",
           "orvoUrlOpenRequested(QUrl)", "restoreInProgressChanged()" })
        EXPECT_NE(meta.indexOfSignal(signal), -1) << signal;
}

TEST_F(SessionTest, InvokablesQmlCallsExist)
{
    const QMetaObject& meta = Session::staticMetaObject;
    // With the shorter forms QML may use by leaving defaults out.
    for (const char* invokable :
         { "setPlatformWindowFlags(QQuickWindow*)", "getObjectWithId(QString)", "addScene()",
           "destroyScene(Orvo::Scene*)", "addTemplate(QVariantMap,bool,bool)",
           "addTemplate(QVariantMap,bool)", "addTemplate(QVariantMap)",
           "templateAdoptsOnlyScene()", "portraitSceneIdFor(Orvo::Scene*)", "copy(Orvo::Scene*)",
           "paste(Orvo::Scene*)", "resolveWebLayerUrl(QString)", "authenticate(bool)",
           "authenticate()", "refreshAuth()", "refreshUserData()", "logout()",
           "skipLoginForSession()", "saveSession()", "requestSaveSession()",
           "exportToFile(QUrl)", "importFromFile(QUrl)", "newSession()",
           "saveSessionBackup(QUrl)", "ImportLastModifiedOBSSceneCollection()",
           "canImportOBSSceneCollection()", "maybeLoadSession()", "jsonHistograms(QString)",
           "dumpHistograms(QString)", "dumpUserPrefs()", "takeScreenshot(bool)",
           "takeScreenshotToPath(QString)", "handleOrvoUrlOpenRequested(QUrl)",
           "createWidgetSource(QString)", "showAboutPanel()",
           "recordInteraction(QString,QJsonObject)", "recordInteraction(QString)",
           "ensureAudioReadyForEncoding()", "submitFeedback(QString,QJsonObject)" }) {
        const int index = meta.indexOfMethod(invokable);
        ASSERT_NE(index, -1) << invokable;
        EXPECT_EQ(meta.method(index).access(), QMetaMethod::Public) << invokable;
    }
    // The session's own reactions, which QML must not call.
    for (const char* slot : { "handleImportFinished(bool)", "reconfigureClipping()",
                              "reconfigureTwitchEnhancedBroadcastConfig()",
                              "applyStreamingScaleFactor()" }) {
        const int index = meta.indexOfSlot(slot);
        ASSERT_NE(index, -1) << slot;
        EXPECT_EQ(meta.method(index).access(), QMetaMethod::Private) << slot;
    }
}

TEST_F(SessionTest, PropertiesReadAsQmlReadsThem)
{
    enum Access { kConstant, kRead, kReadWrite, kBindable };
    struct Case {
        const char* name;
        const char* type;
        Access access;
        const char* notify;
    };
    const Case cases[] = {
        { "isInitialized", "bool", kRead, "isInitializedChanged" },
        { "audioContext", "Orvo::AudioContext*", kConstant, nullptr },
        { "scenes", "Orvo::ScenesModel*", kConstant, nullptr },
        { "verticalScenesModel", "Orvo::VerticalScenesModel*", kConstant, nullptr },
        { "audioTrackSceneMatrixModel", "Orvo::AudioTrackSceneMatrixModel*", kConstant, nullptr },
        { "filteredAudioTracks", "Orvo::AudioTracksFilterModel*", kConstant, nullptr },
        { "importer", "Orvo::Importer*", kRead, "importerChanged" },
        { "undoSystem", "Orvo::UndoSystem*", kConstant, nullptr },
        { "stageableScenes", "QSortFilterProxyModel*", kConstant, nullptr },
        { "stagedScene", "Orvo::Scene*", kReadWrite, "stagedSceneChanged" },
        { "showSceneSwitcher", "bool", kBindable, "showSceneSwitcherChanged" },
        { "pluginManager", "Orvo::PluginManager*", kConstant, nullptr },
        { "sceneRenderer", "Orvo::QuickSceneRenderer*", kConstant, nullptr },
        { "verticalSceneRenderer", "Orvo::QuickSceneRenderer*", kConstant, nullptr },
        { "userPrefs", "Orvo::UserPrefs*", kConstant, nullptr },
        { "outputs", "Orvo::OutputsController*", kConstant, nullptr },
        { "virtualCamera", "Orvo::VirtualCamera*", kConstant, nullptr },
        { "developerWarning", "QString", kReadWrite, "developerWarningChanged" },
        { "isRestoreInProgress", "bool", kRead, "restoreInProgressChanged" },
        { "errorLog", "Orvo::ErrorLog*", kConstant, nullptr },
        { "sttService", "Orvo::SttService*", kConstant, nullptr },
        { "orvoResourceDir", "QString", kConstant, nullptr },
        { "backups", "Orvo::BackupManager*", kConstant, nullptr },
        { "videoDeviceListModel", "Orvo::VideoCaptureDeviceListModel*", kConstant, nullptr },
        { "browserDeviceDebugModel", "Orvo::BrowserDeviceDebugModel*", kConstant, nullptr },
        { "captureAudioDebugModel", "Orvo::CaptureAudioDebugModel*", kConstant, nullptr },
        { "streamEvents", "Orvo::StreamEventsController*", kConstant, nullptr },
        { "integrationManager", "Orvo::IntegrationManager*", kConstant, nullptr },
        { "eventRouterPassword", "QString", kRead, "eventRouterEndpointChanged" },
        { "eventRouterWsUrl", "QString", kRead, "eventRouterEndpointChanged" },
        { "proxyWsUrl", "QString", kRead, "proxyWsUrlChanged" },
        { "eventRouterWssUrl", "QString", kRead, "eventRouterEndpointChanged" },
        { "eventRouterRootCertificatePath", "QString", kRead, "eventRouterEndpointChanged" },
        { "eventRouterLeafCertificateSha256", "QString", kRead, "eventRouterEndpointChanged" },
        { "crashState", "Orvo::Session::CrashState", kBindable, nullptr },
        { "availableEffects", "QVariantMap", kConstant, nullptr },
        { "availableLayerEffects", "QVariantMap", kConstant, nullptr },
        { "availableCompositeEffects", "QVariantMap", kConstant, nullptr },
        { "clipboardContainsSceneObjects", "bool", kRead, "clipboardContainsSceneObjectsChanged" },
        { "clipboardContainsEffects", "bool", kRead, "clipboardContainsEffectsChanged" },
        { "unsupportedHardware", "bool", kConstant, nullptr },
        { "sessionErrorCount", "int", kRead, "sessionErrorCountChanged" },
        { "canLogout", "bool", kRead, "canLogoutChanged" },
        { "currentScene", "Orvo::Scene*", kReadWrite, "currentSceneChanged" },
        { "focusedScenesModel", "Orvo::ScenesModelBase*", kReadWrite, "focusedScenesModelChanged" },
        { "focusedScene", "Orvo::Scene*", kRead, "focusedSceneChanged" },
        { "verticalCanvasEnabled", "bool", kReadWrite, "verticalCanvasEnabledChanged" },
        { "verticalVirtualCamera", "bool", kReadWrite, "verticalVirtualCameraChanged" },
        { "verticalCanvasWasEnabledOnce", "bool", kReadWrite,
          "verticalCanvasWasEnabledOnceChanged" },
        { "isEmptySingleSceneOnStartup", "bool", kRead, "isEmptySingleSceneOnStartupChanged" },
    };
    const QMetaObject& meta = Session::staticMetaObject;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = meta.indexOfProperty(c.name);
        ASSERT_NE(index, -1);
        const QMetaProperty property = meta.property(index);
        EXPECT_STREQ(property.typeName(), c.type);
        // A constant property never changes, so QML binds it without a notifier.
        EXPECT_EQ(property.isConstant(), c.access == kConstant);
        EXPECT_EQ(property.isWritable(), c.access == kReadWrite || c.access == kBindable);
        EXPECT_EQ(property.isBindable(), c.access == kBindable);
        EXPECT_EQ(property.hasNotifySignal(), c.notify != nullptr);
        if (c.notify) {
            EXPECT_EQ(property.notifySignal().name().toStdString(), c.notify);
        }
    }
}

TEST_F(SessionTest, CrashStateIsAScopedEnumerationAndBindable)
{
    const QMetaEnum crashState = QMetaEnum::fromType<Session::CrashState>();
    EXPECT_STREQ(crashState.name(), "CrashState");
    EXPECT_TRUE(crashState.isScoped());
    // The names QML reads the states by.
    for (const char* key : { "Ok", "RecoveryInProgress", "FreshSession", "RecoveryFailure" })
        EXPECT_NE(crashState.keyToValue(key), -1) << key;
    EXPECT_STREQ(Session::staticMetaObject.classInfo(
                     Session::staticMetaObject.indexOfClassInfo("RegisterEnumClassesUnscoped"))
                     .value(),
                 "false");

    Session::Create();
    Session& session = Session::Get();
    EXPECT_EQ(session.crashState(), Session::CrashState::Ok);
    // A binding follows its source until written over.
    QProperty<bool> recovering { false };
    session.bindableCrashState().setBinding([&recovering] {
        return recovering.value() ? Session::CrashState::RecoveryInProgress
                                  : Session::CrashState::Ok;
    });
    recovering = true;
    EXPECT_EQ(session.crashState(), Session::CrashState::RecoveryInProgress);
    session.setCrashState(Session::CrashState::RecoveryFailure);
    recovering = false;
    EXPECT_EQ(session.crashState(), Session::CrashState::RecoveryFailure);

    // The scene switcher's flag notifies QML of each change, bound or written.
    QSignalSpy switcher(&session, &Session::showSceneSwitcherChanged);
    QProperty<bool> source { false };
    session.bindableShowSceneSwitcher().setBinding([&source] { return source.value(); });
    source = true;
    source = true;
    source = false;
    EXPECT_EQ(switcher.count(), 2);
}

TEST_F(SessionTest, OwnsTheCurrentUndoSystemAndTheBackendServicesWhileItLives)
{
    Session::Create();
    Session& session = Session::Get();
    EXPECT_EQ(UndoSystem::current(), session.undoSystem());
    EXPECT_EQ(&BackendServiceOwner::Get(), &session);
    EXPECT_EQ(System::Get()->parent(), &session);

    Session::Destroy();
    EXPECT_EQ(UndoSystem::current(), nullptr);
    EXPECT_FALSE(BackendServiceOwner::IsRegistered());
}

using SessionDeathTest = SessionTest;

TEST_F(SessionDeathTest, MisuseStopsTheProcess)
{
    EXPECT_DEATH(Session::Get(), "instance");
    EXPECT_DEATH(Session::Destroy(), "instance");
    // The session's services are made under it; none is made without it.
    EXPECT_DEATH(System::Get(), "no session owns the backend services");
    Session::Create();
    EXPECT_DEATH(Session::Create(), "!instance");
    QObject otherOwner;
    EXPECT_DEATH(BackendServiceOwner::Register(&otherOwner), "already owns the backend services");
}

TEST_F(SessionDeathTest, PlatformWindowFlagsWithoutAWindowStopTheProcess)
{
    Session::Create();
    EXPECT_DEATH(Session::Get().setPlatformWindowFlags(nullptr), "window");
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

base::Value::Dict LayerWithId(const std::string& id)
{
    base::Value::Dict layer;
    layer.Set("id", id);
    return layer;
}

base::Value::Dict SceneWithLayers(std::initializer_list<std::string> ids)
{
    base::Value::List layers;
    for (const std::string& id : ids)
        layers.Append(LayerWithId(id));
    base::Value::Dict scene;
    scene.Set("childItems", std::move(layers));
    return scene;
}

TEST_F(SessionTest, SharedLayerIdentifiersAreRepairedAcrossBothCanvasesAndReported)
{
    const std::string a = "0123456789ABCDEF0123456789ABCDEF";
    const std::string b = "FEDCBA9876543210FEDCBA9876543210";
    base::Value::Dict dict;
    dict.Set("scenes",
        base::Value::List().Append(SceneWithLayers({ a, b })).Append(SceneWithLayers({ a })));
    dict.Set("verticalScenes", base::Value::List().Append(SceneWithLayers({ b })));

    streamcore::Errors errors;
    scoped_refptr<streamcore::RestoreContext> context
        = streamcore::RestoreContext::Create(base::BindOnce(
            [](streamcore::Errors* out, streamcore::Errors in) { *out = std::move(in); }, &errors));
    Session::handleObjectIdDuplicates(context, dict);
    context = nullptr;

    std::set<std::string> ids;
    int count = 0;
    for (const char* key : { "scenes", "verticalScenes" }) {
        for (const base::Value& scene : *dict.FindList(key)) {
            for (const base::Value& layer : *scene.GetDict().FindList("childItems")) {
                ids.insert(*layer.GetDict().FindString("id"));
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ids.size(), 4u);
    // The first holder of each identifier keeps it.
    EXPECT_EQ(*(*dict.FindList("scenes"))[0]
                   .GetDict()
                   .FindList("childItems")
                   ->front()
                   .GetDict()
                   .FindString("id"),
        a);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].name, "Id Collision");
}

TEST_F(SessionTest, SessionDictionaryRoundTripsScenesAndTheCurrentOne)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    session.addScene();
    Scene* second = session.addScene();
    session.setCurrentScene(second);
    const base::UnguessableToken secondId = second->GetID();
    base::Value::Dict stored;
    session.storeTo(stored);
    EXPECT_EQ(stored.FindInt("version"), 3);

    // A scene list whose every entry is unusable restores to one fresh scene;
    // a good one brings back the scenes and the current one.
    base::Value::Dict unusable;
    unusable.Set("scenes", base::Value::List().Append(5).Append("x"));
    session.restoreFrom(nullptr, unusable);
    EXPECT_EQ(session.scenes()->count(), 1);
    EXPECT_NE(session.currentScene(), nullptr);

    session.restoreFrom(nullptr, stored);
    ASSERT_EQ(session.scenes()->count(), stored.FindList("scenes")->size());
    EXPECT_EQ(session.currentScene()->GetID(), secondId);
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

// A data folder of the test's own for the session and preference files.
struct ScopedDataPath
{
    ScopedDataPath()
    {
        CHECK(dir.CreateUniqueTempDir());
        commandLine.GetProcessCommandLine()->AppendSwitchPath("data-path", dir.GetPath());
    }
    base::FilePath path() const { return dir.GetPath(); }

    base::ScopedTempDir dir;
    base::test::ScopedCommandLine commandLine;
};

TEST_F(SessionTest, KeepingTheFreshSessionAfterACrashSavesItFromThenOn)
{
    ScopedDataPath dataDir;
    dataDir.commandLine.GetProcessCommandLine()->AppendSwitch("skip-login");
    // A second recovery attempt crashed: the culprit is not trusted again.
    ASSERT_TRUE(base::WriteFile(dataDir.path().Append("restore.json"),
        R"({"count":1,"current":"0123456789ABCDEF0123456789ABCDEF"})"));
    const base::FilePath sessionFile = dataDir.path().Append("default").Append("session.json");
    ASSERT_TRUE(base::CreateDirectory(sessionFile.DirName()));
    const std::string before = R"({"session":{"scenes":[],"version":3},"version":1})";
    ASSERT_TRUE(base::WriteFile(sessionFile, before));
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    m_taskEnvironment.RunUntilIdle();
    ASSERT_EQ(session.crashState(), Session::CrashState::FreshSession);

    session.addScene();
    m_taskEnvironment.FastForwardBy(base::Seconds(1));
    std::string text;
    ASSERT_TRUE(base::ReadFileToString(sessionFile, &text));
    EXPECT_EQ(text, before); // Undecided: nothing is saved.

    session.keepFreshSession();
    session.addScene();
    m_taskEnvironment.FastForwardBy(base::Seconds(1));
    m_taskEnvironment.RunUntilIdle();
    ASSERT_TRUE(base::ReadFileToString(sessionFile, &text));
    std::optional<base::Value> stored = base::JSONReader::Read(text);
    ASSERT_TRUE(stored && stored->is_dict());
    const base::Value::List* scenes = stored->GetDict().FindListByDottedPath("session.scenes");
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->size(), 3u);
    EXPECT_FALSE(base::PathExists(dataDir.path().Append("restore.json")));
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

TEST_F(SessionTest, CanvasVideoSourcesTakeTheCanvasOfThePreferencesFile)
{
    ScopedDataPath dataDir;
    ASSERT_TRUE(base::WriteFile(dataDir.path().Append("prefs.json"),
        R"({"user":{"version":7,"horizontalSceneWidth":1280,"horizontalSceneHeight":720,)"
        R"("horizontalSceneFrameRate":30.0}})"));
    Session::Create();
    scoped_refptr<OutputVideoTrackSourceProvider> provider
        = Session::Get().outputVideoTrackSourceProvider();

    const VideoSourceSettings landscape
        = provider->GetSettingsForVideoSource(OutputVideoTrack::VideoSource::HORIZONTAL);
    EXPECT_EQ(landscape.size, QSize(1280, 720));
    EXPECT_EQ(landscape.frameRate, 30);
    const VideoSourceSettings portrait
        = provider->GetSettingsForVideoSource(OutputVideoTrack::VideoSource::VERTICAL);
    EXPECT_EQ(portrait.size, QSize(1080, 1920));
    EXPECT_EQ(portrait.frameRate, 30);
    EXPECT_NE(portrait.frameSourceId, landscape.frameSourceId);
    // Both canvases render into the offscreen renderer's one sink.
    ASSERT_NE(landscape.frameSink, nullptr);
    EXPECT_EQ(landscape.frameSink, Session::Get().offscreenRenderer()->frameSink());
    EXPECT_EQ(portrait.frameSink, landscape.frameSink);

    // A provider kept past the session answers with nothing.
    Session::Destroy();
    const VideoSourceSettings after
        = provider->GetSettingsForVideoSource(OutputVideoTrack::VideoSource::VERTICAL);
    EXPECT_TRUE(after.size.isEmpty());
    EXPECT_EQ(after.frameRate, 0);
    EXPECT_EQ(after.frameSink, nullptr);
}

TEST_F(SessionTest, TheVirtualCameraShowsThePortraitCanvasOnlyWhileItIsOnAndChosen)
{
    Session::Create();
    Session& session = Session::Get();
    UserPrefs* prefs = session.userPrefs();
    VirtualCamera* camera = session.virtualCamera();
    const QSize landscape = prefs->horizontalSceneSize();

    // Chosen while the canvas is off: stored, but the camera stays.
    session.setVerticalVirtualCamera(true);
    EXPECT_EQ(camera->frameSize(), landscape);
    session.setVerticalVirtualCamera(false);

    session.setVerticalCanvasEnabled(true);
    session.setVerticalVirtualCamera(true);
    EXPECT_EQ(camera->frameSize(), QSize(1080, 1920));
    prefs->setHorizontalSceneSize(QSize(1280, 720));
    prefs->setHorizontalSceneFrameRate(25);
    EXPECT_EQ(camera->frameSize(), QSize(1080, 1920));
    EXPECT_EQ(camera->frameRate(), 25);

    // Switching the canvas off takes the camera back to the landscape canvas.
    session.setVerticalCanvasEnabled(false);
    EXPECT_FALSE(session.verticalVirtualCamera());
    EXPECT_EQ(camera->frameSize(), QSize(1280, 720));
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

TEST_F(SessionTest, DeletingASceneIsUndoneAndRedoneByItsIdentifierNotItsRow)
{
    Session::Create();
    Session& session = Session::Get();
    session.initializeOnMainThread();
    ScenesModel* scenes = session.scenes();
    Scene* first = session.addScene();
    Scene* second = session.addScene();
    const base::UnguessableToken firstId = first->GetID();
    const base::UnguessableToken secondId = second->GetID();
    session.setCurrentScene(second);

    session.destroyScene(second);
    EXPECT_EQ(scenes->FindSceneByID(secondId), nullptr);
    EXPECT_EQ(session.currentScene(), first);
    session.undoSystem()->undo();
    ASSERT_NE(scenes->FindSceneByID(secondId), nullptr);
    EXPECT_EQ(scenes->indexOf(scenes->FindSceneByID(secondId)), 1);
    EXPECT_EQ(session.currentScene()->GetID(), secondId);

    // Another scene arrives in front: the deleted one's row now names the
    // first scene, and the redo must still take the second.
    scenes->InsertAtImpl(0, scenes->CreateScene(base::UnguessableToken::Create()));
    session.undoSystem()->redo();
    EXPECT_EQ(scenes->FindSceneByID(secondId), nullptr);
    EXPECT_NE(scenes->FindSceneByID(firstId), nullptr);
    EXPECT_EQ(scenes->count(), 2);

    // The last scene is never deleted.
    while (scenes->count() > 1)
        session.destroyScene(scenes->GetItemAt(0));
    session.destroyScene(scenes->GetItemAt(0));
    EXPECT_EQ(scenes->count(), 1);
}

TEST_F(SessionTest, DeletingASceneKeepsItsPortraitTwinForTheUndoWithTheCanvasOnOrOff)
{
    for (const bool on : { true, false }) {
        Session& session = InitializedSession();
        ScenesModel* scenes = session.scenes();
        VerticalScenesModel* portrait = session.verticalScenesModel();
        session.setVerticalCanvasEnabled(true);
        session.addScene();
        Scene* second = session.addScene();
        session.addScene();
        portrait->get(1)->setName(QStringLiteral("kept"));
        base::Value::Dict twinBefore;
        portrait->storeSceneTo(1, twinBefore, /*withId=*/true);
        const QString twinId = session.portraitSceneIdFor(second);
        session.setVerticalCanvasEnabled(on);
        EXPECT_EQ(session.portraitSceneIdFor(second), twinId) << on;
        EXPECT_TRUE(session.portraitTwinIsEmpty(1)) << on;

        const base::UnguessableToken secondId = second->GetID();
        session.destroyScene(second);
        EXPECT_EQ(scenes->count(), 2);
        session.undoSystem()->undo();

        Scene* restored = scenes->FindSceneByID(secondId);
        ASSERT_NE(restored, nullptr) << on;
        EXPECT_EQ(scenes->indexOf(restored), 1);
        EXPECT_EQ(session.portraitSceneIdFor(restored), twinId) << on;
        base::Value::Dict twinAfter;
        portrait->storeSceneTo(1, twinAfter, /*withId=*/true);
        EXPECT_EQ(*twinAfter.FindString("id"), twinId.toStdString());
        Session::Destroy();
    }
}

TEST_F(SessionTest, APortraitSceneMadeCurrentStandsForItsLandscapeTwin)
{
    Session& session = InitializedSession();
    session.setVerticalCanvasEnabled(true);
    session.addScene();
    Scene* second = session.addScene();
    VerticalScenesModel* portrait = session.verticalScenesModel();

    session.setCurrentScene(portrait->get(1));
    EXPECT_EQ(session.currentScene(), second);
    EXPECT_EQ(portrait->currentScene(), portrait->get(1));

    // Switching the canvas off while it has the focus gives the focus back
    // to the landscape list.
    session.setFocusedScenesModel(portrait);
    EXPECT_EQ(session.focusedScene(), portrait->get(1));
    session.setVerticalCanvasEnabled(false);
    EXPECT_EQ(session.focusedScenesModel(), session.scenes());
    EXPECT_EQ(session.focusedScene(), second);
    EXPECT_EQ(portrait->currentScene(), nullptr);
}

TEST_F(SessionTest, TheSessionDictionaryKeepsThePortraitTwinsAndTheCanvasSwitch)
{
    Session& session = InitializedSession();
    session.setVerticalCanvasEnabled(true);
    session.addScene();
    session.addScene();
    VerticalScenesModel* portrait = session.verticalScenesModel();
    const QString twinId = portrait->get(1)->idString();
    base::Value::Dict stored;
    session.storeTo(stored);
    ASSERT_NE(stored.FindList("verticalScenes"), nullptr);
    EXPECT_EQ(stored.FindList("verticalScenes")->size(), 2u);
    EXPECT_EQ(stored.FindBool("verticalCanvasEnabled"), true);

    session.setVerticalCanvasEnabled(false);
    session.restoreFrom(nullptr, stored);
    EXPECT_TRUE(session.verticalCanvasEnabled());
    ASSERT_EQ(portrait->count(), 2);
    EXPECT_EQ(portrait->get(1)->idString(), twinId);
    EXPECT_EQ(portrait->currentScene(), portrait->linkedSceneFor(session.currentScene()));
}

TEST_F(SessionTest, TheStageableScenesAreTheCurrentSceneRefilteredAfterAMove)
{
    Session& session = InitializedSession();
    ScenesModel* scenes = session.scenes();
    Scene* first = session.addScene();
    Scene* second = session.addScene();
    session.addScene();
    QSortFilterProxyModel* stageable = session.stageableScenes();
    ASSERT_EQ(stageable->rowCount(), 1);
    EXPECT_EQ(stageable->index(0, 0).data(ScenesModelBase::IdStringRole).toString(), first->idString());

    session.setCurrentScene(second);
    ASSERT_EQ(stageable->rowCount(), 1);
    EXPECT_EQ(stageable->index(0, 0).data(ScenesModelBase::IdStringRole).toString(), second->idString());

    // The current scene changes while the list is moving a row: the proxy
    // follows once the move is over.
    QMetaObject::Connection duringMove = QObject::connect(scenes,
        &QAbstractItemModel::rowsAboutToBeMoved, scenes, [&] { scenes->setCurrentScene(first); });
    scenes->move(0, 3);
    QObject::disconnect(duringMove);
    ASSERT_EQ(stageable->rowCount(), 1);
    EXPECT_EQ(stageable->index(0, 0).data(ScenesModelBase::IdStringRole).toString(), first->idString());
}

} // namespace
} // namespace Orvo
