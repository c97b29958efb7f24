// Copyright Orvo Studio authors.
#include "Session.h"
#include "SessionStorage.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include "Backend/AgentToolsCommon.h"
#include "Backend/AudioContextModel.h"
#include "Backend/BackendServiceOwner.h"
#include "Backend/BrowserDeviceDebugModel.h"
#include "Backend/BrowserDeviceManager.h"
#include "Backend/DiscordPresenceManager.h"
#include "Backend/Integrations/AuthController.h"
#include "Backend/Integrations/IntegrationManager.h"
#include "Backend/Integrations/IntegrationRegistry.h"
#include "Backend/Integrations/ProfileImageProvider.h"
#include "Backend/Integrations/UserInfo.h"
#include "Backend/Integrations/UserObserver.h"
#include "Backend/Integrations/ZizStrategy.h"
#include "Backend/SoftwareUpdateController.h"
#include "Backend/StreamEventsController.h"
#include "Backend/SttService.h"
#include "Backend/System.h"
#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/DestroySoonHelper.h"
#include "Core/UndoSystem.h"
#include "Importer.h"
#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioTrackModel.h"
#include "Model/Audio/AudioTrackSceneMatrixModel.h"
#include "Model/Audio/AudioTracksFilterModel.h"
#include "Model/Audio/CaptureAudioDebugModel.h"
#include "Model/AvailableEffects.h"
#include "Model/Object.h"
#include "Backend/ProgramAudioSourceProvider.h"
#include "Backend/SilentAudioSourceProvider.h"
#include "Model/OutputsController.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/SessionServices.h"
#include "Model/StageableScenesModel.h"
#include "Model/UserPrefs.h"
#include "Model/VerticalScenesModel.h"
#include "QuickSceneRenderer.h"
#include "Render/OSRRender.h"
#include "Render/RenderThread.h"
#include "Render/VirtualCamera.h"
#include "RuntimeSwitches.h"
#include "SessionModelServices.h"
#include "UMAReporter.h"
#include "UserActions.h"
#include "base/feature_list.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/no_destructor.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/signal_notifier.h"
#include "streamcore/capture/capture_device_service.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/platform.h"
#include "streamcore/user_data_service.h"

namespace Orvo {

namespace {

Session* instance = nullptr;

// The script runs a while after the window is up, once the first frames and
// the posted start-up tasks have had their turn.
constexpr base::TimeDelta kExecScriptDelay = base::Seconds(2);

// A stored sign-in is renewed a while after start-up, off the busy first
// seconds.
constexpr base::TimeDelta kAuthRefreshBootstrapDelay = base::Seconds(5);

// The user's backups kept at most.
constexpr int kMaxBackups = 10;

// The portrait canvas has a fixed size.
constexpr QSizeF kPortraitCanvasSize { 1080, 1920 };

base::RepeatingCallback<void(std::string_view)>& StepObserver()
{
    static base::NoDestructor<base::RepeatingCallback<void(std::string_view)>> observer;
    return *observer;
}

} // namespace

void Session::Step(std::string_view name)
{
    VLOG(1) << "Session: " << name;
    if (StepObserver())
        StepObserver().Run(name);
}

// static
void Session::Create(QQmlEngine* qmlEngine)
{
    CHECK(!instance);
    // The constructor fills the instance first thing: members it makes find
    // the session through Get().
    new Session(base::UnguessableToken::Create(), qmlEngine);
    CHECK(instance);
}

// static
void Session::Destroy()
{
    CHECK(instance);
    instance->shutdown();
    // Browser layers must stop handing frames to a renderer that is gone.
    BrowserDeviceManager::InvalidateFrameMailboxesForRendererShutdown();
    Step("browser frame mailboxes invalidated");
    Session* session = instance;
    instance = nullptr;
    BackendServiceOwner::Register(nullptr);
    delete session;
    Step("destroyed");
}

// static
Session& Session::Get() { return *GetPtr(); }

// static
Session* Session::GetPtr()
{
    CHECK(instance);
    return instance;
}

// static
Session* Session::MaybeGetPtr() { return instance; }

// static
bool Session::HasInstance() { return instance != nullptr; }

// static
Session* Session::create(QQmlEngine*, QJSEngine*)
{
    Session* session = GetPtr();
    QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
    return session;
}

// static
void Session::ApplyMissingResourceCountDelta(streamcore::Error::Category previous,
                                             streamcore::Error::Category next)
{
    if (previous == next || !instance)
        return;
    constexpr auto kMissing = streamcore::Error::Category::kMissingResource;
    int delta = 0;
    if (next == kMissing)
        delta = 1;
    else if (previous == kMissing)
        delta = -1;
    if (delta == 0)
        return;
    instance->m_sessionErrorCount += delta;
    emit instance->sessionErrorCountChanged();
}

// static
base::TimeDelta Session::RenderIntervalForFrameRate(double framesPerSecond)
{
    // A rate of 0 divides to infinity, which saturates like any other
    // interval beyond the 64-bit range; a NaN or negative rate is no rate.
    const double micros = framesPerSecond > 0 ? 1e6 / framesPerSecond
                                              : std::numeric_limits<double>::infinity();
    constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (!(micros < kMax))
        return base::Microseconds(std::numeric_limits<int64_t>::max());
    return base::Microseconds(static_cast<int64_t>(micros));
}

// static
void Session::SetStepObserverForTesting(base::RepeatingCallback<void(std::string_view)> observer)
{
    StepObserver() = std::move(observer);
}

Session::OutputVideoTrackSourceProviderImpl::OutputVideoTrackSourceProviderImpl(Session* session)
    : m_session(session)
{
}

Session::OutputVideoTrackSourceProviderImpl::~OutputVideoTrackSourceProviderImpl() = default;

VideoSourceSettings Session::OutputVideoTrackSourceProviderImpl::GetSettingsForVideoSource(
    OutputVideoTrack::VideoSource source) const
{
    base::AutoLock hold(m_lock);
    if (!m_session)
        return {};
    return m_session->GetSettingsForVideoSource(source);
}

bool Session::OutputVideoTrackSourceProviderImpl::hasSession() const
{
    base::AutoLock hold(m_lock);
    return m_session != nullptr;
}

void Session::OutputVideoTrackSourceProviderImpl::clearSession()
{
    base::AutoLock hold(m_lock);
    m_session = nullptr;
}

Session::Session(const base::UnguessableToken& identifier, QQmlEngine* engine)
    : QQuickItem(nullptr)
    , m_qmlEngine(engine)
    , m_identifier(identifier)
{
    instance = this;
    BackendServiceOwner::Register(this);
    m_outputVideoTrackSourceProvider =
        base::MakeRefCounted<OutputVideoTrackSourceProviderImpl>(this);
    Step("output video track source provider");

    // Through a weak pointer: the audio context is a child that outlives the
    // session's own members and may still ask for a save while it goes.
    const auto saveRequest = base::BindRepeating(&Session::requestSaveSession, GetWeakPtr());

    // The graph is built in the platform's engine context once audio starts
    // (never in unit tests); until then the outputs get empty audio
    // settings.
    m_audioContext = new AudioContext(nullptr, saveRequest,
                                      SessionServices::CurrentRestoreContextProvider(), this);
    Step("audio context");

    m_integrationRegistry = oqk::make_qptr<IntegrationRegistry>();
    Step("integration registry");
    m_integrationManager = oqk::make_qptr<IntegrationManager>();
    Step("integration manager");
    m_backups = BackupManager::Create(this, kMaxBackups);
    Step("backups");
    m_pluginManager = PluginManager::Create(m_qmlEngine.data());
    Step("plug-in manager");
    m_stageableScenes = oqk::make_qptr<StageableScenesModel>(this);
    Step("stageable scenes");
    m_propertyNotifiers.push_back(
        oqk::SignalNotifier<&Session::showSceneSwitcherChanged>(this, m_showSceneSwitcher));
    Step("scene switcher");

    m_offscreenRenderer = OSRRender::Create(RenderThread::GetInstance()->task_runner());
    Step("offscreen renderer");
    streamcore::InitializeCaptureDeviceService(m_offscreenRenderer->shutdownOracle());
    Step("capture device service");

    m_undoSystem = oqk::make_qptr<UndoSystem>();
    UndoSystem::setCurrent(m_undoSystem.get());
    Step("undo system");
    m_errorLog = ErrorLog::Create();
    Step("error log");
    m_modelServices = std::make_unique<SessionModelServices>(*this);
    m_audioContextModel = AudioContextModel::Create(this, m_audioContext);
    Step("audio context model");
    m_softwareUpdateController = SoftwareUpdateController::Get();
    Step("software update controller");
    m_videoCaptureDeviceList = new VideoCaptureDeviceListModel(this);
    connect(m_videoCaptureDeviceList, &VideoCaptureDeviceListModel::settingsChanged, this,
            &Session::requestSaveSession);
    Step("video capture devices");

    QQmlEngine* qmlEngine = m_qmlEngine.data();
    QNetworkAccessManager* networkAccessManager =
        qmlEngine ? qmlEngine->networkAccessManager() : nullptr;
    m_authController = new AuthController(this, networkAccessManager);
    connect(m_authController, &AuthController::strategyCompleted, this,
            &Session::onAuthStrategyCompleted);
    m_integrationManager->setAuthController(m_authController);
    m_integrationManager->setNetworkAccessManager(networkAccessManager);
    Step("auth controller");

    m_streamEvents = oqk::make_qptr<StreamEventsController>(
        m_integrationRegistry.get(), m_integrationManager.get(), m_authController,
        networkAccessManager, nullptr);
    Step("stream events");
    ProfileImageProvider::registerImageProvider(qmlEngine);
    Step("profile image provider");
    ZizStrategy::Register(m_integrationRegistry.get());
    Step("platform sign-in strategy");

    UserInfo* userInfo = userPrefs()->userInfo();
    Step("user preferences");

    if (base::FeatureList::IsEnabled(kSpeechToText)) {
        m_sttService = oqk::make_qptr<SttService>(this);
        Step("speech to text");
    }

    connect(userInfo, &UserInfo::isAuthenticatedChanged, this, &Session::onAuthenticatedChanged);
    connect(this, &Session::logoutInitiated, this,
            [this] { m_audioContext->fadeMonitorOutputTo(0.0f, 1000); });
    Step("sign-in reactions");

    m_userObserver = oqk::make_qptr<UserObserver>(userInfo);
    if (IsHeadlessModeEnabled())
        LOG(INFO) << "Headless mode disables remote user-data synchronization.";
    else
        m_userObserver->SetUserDataService(userDataService());
    Step("user observer");

    m_scenes = new ScenesModel(QSizeF(m_userPrefs->horizontalSceneSize()),
                               base::BindRepeating(&Session::requestSaveSession, GetWeakPtr()),
                               SessionServices::CurrentRestoreContextProvider(), this);
    m_streamEvents->connectStateInfoSources(m_scenes, nullptr);
    Step("scenes");
    m_verticalScenesModel = new VerticalScenesModel(kPortraitCanvasSize, m_scenes, this);
    connect(m_userPrefs.get(), &UserPrefs::horizontalSceneSizeChanged, this, [this] {
        // The preferences outlive the scene lists, which shutdown deletes.
        if (m_scenes)
            m_scenes->setScenesSize(QSizeF(m_userPrefs->horizontalSceneSize()));
    });
    Step("vertical scenes");

    m_discordPresenceManager = oqk::make_qptr<DiscordPresenceManager>(*this);
    Step("discord presence");
    setFocusedScenesModel(m_scenes);
    m_stageableScenes->setSourceModel(m_scenes);
    Step("focused scenes model");

    m_audioTrackSceneMatrix = oqk::make_qptr<AudioTrackSceneMatrixModel>(
        m_scenes, m_audioContextModel->trackModel());
    connectModelToSave(m_audioTrackSceneMatrix.get());
    connect(m_audioTrackSceneMatrix.get(), &QAbstractItemModel::dataChanged, this,
            &Session::requestSaveSession);
    Step("audio track scene matrix");
    m_filteredAudioTracks = new AudioTracksFilterModel(m_verticalScenesModel, this);
    m_filteredAudioTracks->setSourceModel(m_audioTrackSceneMatrix.get());
    m_filteredAudioTracks->setScene(currentScene());
    Step("filtered audio tracks");

    // Only the layer flag is read at start; the effects flag waits for the
    // first clipboard change.
    setClipboardContainsSceneObjects(clipboardContainsSceneObjectCheck());
    Step("clipboard flags");

    connect(this, &Session::currentSceneChanged, this, &Session::requestSaveSession);
    connect(this, &Session::sessionRestored, m_undoSystem.get(), &UndoSystem::clear);
    connect(this, &Session::sessionRestored, this,
            [] { AgentToolsCommon::ResetMutationBackupState(); });
    connectModelToSave(m_audioContext);
    connect(m_scenes, &ScenesModel::modelDirtied, this, &Session::requestSaveSession);
    connect(m_verticalScenesModel, &VerticalScenesModel::modelDirtied, this,
            &Session::requestSaveSession);
    connectModelToSave(m_audioContextModel->trackModel());
    connect(&m_screenshotGrabber, &ScreenshotGrabber::error, this,
            [this](ScreenshotGrabber::Status, const QString& message) {
                emit screenshotError(message);
            });
    connect(this, &Session::orvoUrlOpenRequested, this, &Session::handleOrvoUrlOpenRequested);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &Session::onClipboardChanged);
    connect(this, &Session::currentSceneChanged, this, &Session::onCurrentSceneChanged);
    connect(m_scenes, &ScenesModel::currentSceneChanged, this, &Session::currentSceneChanged);
    connect(m_verticalScenesModel, &VerticalScenesModel::currentSceneChanged, this,
            &Session::onPortraitCurrentSceneChanged);
    connect(this, &Session::verticalCanvasWasEnabledOnceChanged, this,
            &Session::requestSaveSession);
    connect(this, &Session::sessionRestored, this, &Session::onSessionRestoredCheckEmptyScene);
    // Overrides naming scenes that are gone are dropped; portrait scenes may
    // name portrait scenes, so both canvases' scenes count.
    connect(this, &Session::sessionRestored, this, [this] {
        QSet<QString> ids;
        QList<Scene*> scenes = m_scenes->items();
        if (m_verticalScenesModel)
            scenes += m_verticalScenesModel->items();
        for (Scene* scene : scenes)
            ids.insert(scene->idString());
        for (Scene* scene : scenes)
            scene->pruneTransitionOverrides(ids);
    });
    Step("connections");

    streamcore::FrameSourceID::RegisterExternalName(kMainCanvasSource, "main");
    streamcore::FrameSourceID::RegisterExternalName(kPortraitCanvasSource, "portrait");
    Step("frame source names");
    Step("constructed");
}

Session::~Session()
{
    CHECK(m_isShutdown);
    streamcore::FrameSourceID::UnregisterExternalName(kMainCanvasSource);
    streamcore::FrameSourceID::UnregisterExternalName(kPortraitCanvasSource);
    Step("frame source names unregistered");
    m_offscreenRenderer = nullptr;
    Step("offscreen renderer released");
    delete m_sceneRenderer.release();
    Step("scene renderer deleted");
    delete m_softwareUpdateController.data();
    Step("software update controller deleted");
    m_sttService.reset();
    Step("speech to text deleted");
    delete m_audioContextModel.data();
    Step("audio context model deleted");
    // The undo system's commands may name objects of the session's models;
    // it goes before them. Its deletion may wait for the event loop, so it
    // stops being current now.
    UndoSystem::setCurrent(nullptr);
    m_undoSystem.reset();
    // Model objects that outlive this point save nothing and log to no one.
    m_modelServices.reset();
}

void Session::onAuthenticatedChanged()
{
    maybeStartInitialSessionLoad();
    if (m_userPrefs && m_userPrefs->userInfo()->isAuthenticated())
        m_audioContext->fadeMonitorOutputTo(1.0f, 1000);
}

void Session::onCurrentSceneChanged()
{
    if (m_focusedScenesModel.get() == m_scenes.data())
        emit focusedSceneChanged();
    if (m_filteredAudioTracks)
        m_filteredAudioTracks->setScene(currentScene());
}

void Session::onPortraitCurrentSceneChanged()
{
    if (m_focusedScenesModel.get() == m_verticalScenesModel.data())
        emit focusedSceneChanged();
}

void Session::onSessionRestoredCheckEmptyScene()
{
    if (!m_scenes || m_scenes->count() != 1)
        return;
    Scene* only = m_scenes->get(0);
    if (!only || only->layers()->rowCount() != 0)
        return;
    m_isEmptySingleSceneOnStartup = true;
    emit isEmptySingleSceneOnStartupChanged();
}

void Session::connectModelToSave(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::modelReset, this, &Session::requestSaveSession);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Session::requestSaveSession);
    connect(model, &QAbstractItemModel::rowsMoved, this, &Session::requestSaveSession);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &Session::requestSaveSession);
}

UserPrefs* Session::userPrefs()
{
    if (!m_userPrefs)
        m_userPrefs = UserPrefs::Create(m_integrationRegistry.get());
    return m_userPrefs.get();
}

OutputsController* Session::outputs()
{
    if (!m_outputs) {
        // One output per stored description, fed from the canvases and the
        // mixer's output mixes (silence while the audio engine is not running).
        m_outputs = oqk::make_qptr<OutputsController>(userPrefs()->outputDescriptions(),
            base::MakeRefCounted<ProgramAudioSourceProvider>(
                m_audioContext ? m_audioContext->outputAudioTrackSourceProvider() : nullptr,
                base::MakeRefCounted<SilentAudioSourceProvider>()),
            m_outputVideoTrackSourceProvider);
        // QML reads it through a constant property; the engine must never
        // take it over.
        oqk::ensureQmlEngineOwned(m_outputs.get());
        m_streamEvents->connectStateInfoSources(m_scenes, m_outputs.get());
        // Logging out is refused while anything is live.
        connect(m_outputs.get(), &OutputsController::isStreamingChanged, this,
                &Session::canLogoutChanged);
        connect(m_outputs.get(), &OutputsController::isRecordingChanged, this,
                &Session::canLogoutChanged);
        emit canLogoutChanged();
    }
    return m_outputs.get();
}

VirtualCamera* Session::virtualCamera()
{
    if (!m_virtualCamera) {
        m_virtualCamera = oqk::make_qptr<VirtualCamera>();
        oqk::ensureQmlEngineOwned(m_virtualCamera.get());
        // The camera shows its canvas at the canvas's size and rate, and
        // follows both while it lives (the connections go with it).
        VirtualCamera* camera = m_virtualCamera.get();
        const auto followCanvas = [this] { updateVirtualCameraConfig(); };
        UserPrefs* prefs = userPrefs();
        followCanvas();
        connect(prefs, &UserPrefs::horizontalSceneSizeChanged, camera, followCanvas);
        connect(prefs, &UserPrefs::horizontalSceneFrameRateChanged, camera, followCanvas);
    }
    return m_virtualCamera.get();
}

QuickSceneRenderer* Session::sceneRenderer()
{
    if (!m_sceneRenderer) {
        QQmlEngine* engine = m_qmlEngine.data();
        m_sceneRenderer =
            QuickSceneRenderer::Create(engine, m_offscreenRenderer, m_scenes, kMainCanvasSource);
        m_sceneRenderer->setObjectName(QStringLiteral("PrimarySceneRenderer"));
        m_sceneRenderer->setStingerAudioTracksInitialized(m_stingerAudioTracksInitialized);
        oqk::ensureQmlEngineOwned(m_sceneRenderer.get());
    }
    return m_sceneRenderer.get();
}

QuickSceneRenderer* Session::verticalSceneRenderer()
{
    if (!m_verticalSceneRenderer) {
        QQmlEngine* engine = m_qmlEngine.data();
        m_verticalSceneRenderer = QuickSceneRenderer::Create(
            engine, m_offscreenRenderer, m_verticalScenesModel, kPortraitCanvasSource);
        m_verticalSceneRenderer->setObjectName(QStringLiteral("VerticalSceneRenderer"));
        m_verticalSceneRenderer->setStingerAudioTracksInitialized(m_stingerAudioTracksInitialized);
        oqk::ensureQmlEngineOwned(m_verticalSceneRenderer.get());
        // The portrait canvas renders only while it is on.
        m_verticalSceneRenderer->setEnabled(m_verticalCanvasEnabled);
    }
    return m_verticalSceneRenderer.get();
}

BrowserDeviceDebugModel* Session::browserDeviceDebugModel()
{
    if (!m_browserDeviceDebugModel)
        m_browserDeviceDebugModel = new BrowserDeviceDebugModel(this);
    return m_browserDeviceDebugModel;
}

CaptureAudioDebugModel* Session::captureAudioDebugModel()
{
    if (!m_captureAudioDebugModel)
        m_captureAudioDebugModel = new CaptureAudioDebugModel(this);
    return m_captureAudioDebugModel;
}

Importer* Session::importer() const { return m_importer.get(); }

QSortFilterProxyModel* Session::stageableScenes() const { return m_stageableScenes.get(); }

AudioTrackSceneMatrixModel* Session::audioTrackSceneMatrixModel() const
{
    return m_audioTrackSceneMatrix.get();
}

AudioTracksFilterModel* Session::filteredAudioTracks() const { return m_filteredAudioTracks; }

SoftwareUpdateController* Session::softwareUpdateController() const
{
    return m_softwareUpdateController;
}

QVariantMap Session::availableEffects() const { return GetAvailableEffects(); }

QVariantMap Session::availableLayerEffects() const { return GetAvailableLayerEffects(); }

QVariantMap Session::availableCompositeEffects() const { return GetAvailableCompositeEffects(); }

bool Session::ensureAudioReadyForEncoding()
{
    // The engine is started together with the model's readiness; there is
    // nothing further to start here yet.
    return m_audioContextModel && m_audioContextModel->isReady();
}

AudioContextModel* Session::audioContextModel() const { return m_audioContextModel; }

ScenesModel* Session::scenes() const { return m_scenes; }

VerticalScenesModel* Session::verticalScenesModel() const { return m_verticalScenesModel; }

System* Session::system() const { return m_system; }

void Session::initializeOnMainThread()
{
    CHECK(!m_isInitialized);
    CHECK(userPrefs());
    initializeEventServer();
    Step("event server");

    m_system = System::Create();
    m_videoCaptureDeviceList->registerDeviceProvider(m_system);
    Step("system");

    m_isInitialized = true;
    Step("initialized");
    emit isInitializedChanged();

    // Without a usable scene graph nothing that draws may start; the UI
    // reads unsupportedHardware and tells the user.
    if (unsupportedHardware()) {
        Step("graphics gate closed");
        return;
    }

    m_pluginManager->loadPlugins();
    Step("plug-ins");

    scoped_refptr<base::SingleThreadTaskRunner> runner = base::SingleThreadTaskRunner::GetCurrentDefault();
    // Posted, so the root window and whatever else start-up queued come
    // first; a skip or sign-in that opens the gate sooner makes this a no-op.
    runner->PostNonNestableTask(
        FROM_HERE, base::BindOnce(&Session::maybeStartInitialSessionLoad, GetWeakPtr()));
    runner->PostNonNestableTask(FROM_HERE, base::BindOnce(
                                               [](base::WeakPtr<Session> session) {
                                                   if (!session || !session->m_system)
                                                       return;
                                                   session->m_system->refreshVCDInfo();
                                                   Step("virtual camera info refreshed");
                                               },
                                               GetWeakPtr()));
    if (IsHeadlessModeEnabled()) {
        LOG(INFO) << "Headless mode disables UMA reporting.";
    } else {
        runner->PostNonNestableTask(
            FROM_HERE, base::BindOnce(
                           [](base::WeakPtr<Session> session) {
                               if (!session)
                                   return;
                               UMAReporter::GetInstance()->start(session->userDataService(),
                                   session->userPrefs()->isFirstRun(), session->userPrefs()->uuid());
                               Step("usage reporting started");
                           },
                           GetWeakPtr()));
    }
    Step("start-up tasks posted");
    runner->PostDelayedTask(FROM_HERE, base::BindOnce(&Session::execScript, GetWeakPtr()),
                            kExecScriptDelay);
    Step("start-up script posted");

    m_tokenRefreshTimer.reset();
    connect(m_userPrefs->userInfo(), &UserInfo::expirationTimeChanged, this,
            &Session::scheduleTokenRefresh);
    runner->PostDelayedTask(FROM_HERE,
                            base::BindOnce(&Session::maybeBootstrapAuthRefresh, GetWeakPtr()),
                            kAuthRefreshBootstrapDelay);
    Step("token refresh posted");

    m_offscreenRenderer->start(RenderIntervalForFrameRate(m_userPrefs->horizontalSceneFrameRate()));
    connect(m_userPrefs.get(), &UserPrefs::horizontalSceneFrameRateChanged, this, [this] {
        m_offscreenRenderer->setRenderInterval(
            RenderIntervalForFrameRate(m_userPrefs->horizontalSceneFrameRate()));
    });
    startSceneRenderers();
    Step("offscreen renderer started");
}

void Session::initializeAudio()
{
    if (streamcore::IsInTest())
        return;
    streamcore::Platform::InitAudio();
    UserPrefs* prefs = userPrefs();
    CHECK(prefs) << "userPrefs()";
    startAudioModel(prefs->outputAudioDevice());
    m_audioContext->Initialize(prefs);
    Step("audio");
}

void Session::shutdown()
{
    if (m_isShutdown)
        return;
    m_isShutdown = true;
    Step("shutdown started");
    m_tokenRefreshTimer.reset();
    Step("token refresh timer");
    shutdownEventServer();
    Step("event server");
    UMAReporter::GetInstance()->shutdown();
    Step("usage reporting");
    if (Importer* running = m_importer.get()) {
        running->cancelImport();
        DestroySoonHelper::DestroySoon(running);
        m_importer.reset();
        Step("import canceled");
    }
    m_offscreenRenderer->beginShutdown();
    Step("offscreen renderer shutdown begun");
    if (m_virtualCamera) {
        m_virtualCamera.reset();
        Step("virtual camera");
    }
    streamcore::ShutdownCaptureDeviceService();
    Step("capture device service");
    delete m_sceneRenderer.release();
    Step("scene renderer");
    // The outputs controller stays with the session until the session is
    // deleted; only its outputs stop here.
    if (m_outputs) {
        m_outputs->shutdown();
        Step("outputs");
    }
    shutdownSessionStorage();
    Step("session storage");
    {
        // Programmatic deletions, not the user's doing.
        ScopedBlockInteractionRecording blockRecording;
        // The matrix reads both lists; it goes before them.
        delete m_audioTrackSceneMatrix.release();
        delete m_verticalScenesModel.data();
        delete m_scenes.data();
    }
    Step("scene lists");
    delete m_system.data();
    Step("system");
    if (m_sttService) {
        m_sttService->stop();
        Step("speech to text");
    }
    m_audioContextModel->shutdown();
    Step("audio context model");
    m_errorLog.reset();
    m_pluginManager.reset();
    Step("error log and plug-in manager");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Step("deferred deletions");
    m_outputVideoTrackSourceProvider->clearSession();
    Step("output video track source provider");
    m_weakFactory.InvalidateWeakPtrs();
    Step("weak pointers");
}

bool Session::unsupportedHardware() const
{
    // The software scene graph draws on any machine. The hardware backend is
    // chosen only where a hardware GL driver answered, so it counts as
    // supported too until the platform reports graphics facts of its own.
    return false;
}

Object* Session::getObjectWithId(const QString& id) const
{
    std::optional<base::UnguessableToken> token =
        base::UnguessableToken::DeserializeFromString(id.toStdString());
    if (!token)
        return nullptr;
    return Object::GetObjectWithId(*token);
}

} // namespace Orvo
