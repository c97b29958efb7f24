// Copyright Orvo Studio authors.
#pragma once

// The process-wide hub of the open document: one per process, created by the
// application right after the QML engine and destroyed during its shutdown.
// It owns, or creates on first use, every per-document model and service,
// runs the second stage of start-up on the main thread and tears everything
// down in a fixed order. QML reaches it as the singleton `Session` of `Orvo`.
//
// Guarantees: Create() twice, Get()/Destroy() without an instance and
// deleting a session that was not shut down stop the process. Once
// shutdown() has run, every task the session posted (start-up script,
// initial load, virtual camera refresh, usage reporting, token refresh) does
// nothing, and the output video track source provider answers empty
// settings. The initial load starts at most
// once per session, and only after initializeOnMainThread().
//
// Its calls into other areas sit in files named after them
// (SessionPersistence.cpp, SessionSignIn.cpp, SessionScenes.cpp, ...); each
// file's own comment says what the session does there and what it does not
// do yet.
//
// Threading: main thread only. The output video track source provider may
// be held and released on any thread; it is asked on the main thread (its
// answer reads the preferences) and guards its back pointer with its own
// lock, so shutdown detaches it atomically.
// Ownership: the instance is owned by the process-wide slot that the
// constructor fills first thing (so members it makes find it through Get())
// and Destroy() empties; QML gets it natively owned. Owns its members;
// the script API is its QObject child.

#include <memory>
#include <optional>
#include <string_view>

#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQuick/QQuickItem>

#include "BackupManager.h"
#include "ErrorLog.h"
#include "ImportExportHandler.h"
#include "Model/ItemSelectionModel.h"
#include "OutputVideoTrackSourceProvider.h"
#include "PluginManager.h"
#include "Render/ScreenshotGrabber.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/lock.h"
#include "base/time/time.h"
#include "base/timer/deadline_timer.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "oqk/qt/property.h"
#include "oqk/qt/property_notifier.h"
#include "oqk/qt/scoped_qptr.h"
#include "oqk/qt/weak_qptr.h"
#include "streamcore/error.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/restore_context.h"

class QAbstractItemModel;
class QJSEngine;
class QQmlEngine;
class QQuickWindow;
class QSortFilterProxyModel;

namespace streamcore {
class UserDataService;
namespace genapi {
class OrvoAPI;
}
} // namespace streamcore

namespace Orvo {

class AudioContext;
class AudioDeviceDescription;
class AudioContextModel;
class AudioTrackSceneMatrixModel;
class AudioTracksFilterModel;
class AuthController;
class ImportedAudioTracks;
class Effect;
class Item;
class BrowserDeviceDebugModel;
class CaptureAudioDebugModel;
class DiscordPresenceManager;
class Importer;
class IntegrationManager;
class IntegrationRegistry;
class Object;
class OSRRender;
class OutputsController;
class QuickSceneRenderer;
class Scene;
class SessionModelServices;
class SceneObject;
class ScenesModel;
class ScenesModelBase;
class SessionStorage;
class SoftwareUpdateController;
class StageableScenesModel;
class StreamEventsController;
class SttService;
class System;
class UndoSystem;
class UserObserver;
class UserPrefs;
class VerticalScenesModel;
class VideoCaptureDeviceListModel;
class VirtualCamera;

class Session : public QQuickItem, public ImportExportHandler
{
    Q_OBJECT
    // The object properties' classes, complete where the meta-object is
    // compiled, so QML sees each value as the QObject it is.
    Q_MOC_INCLUDE("Backend/BrowserDeviceDebugModel.h")
    Q_MOC_INCLUDE("Backend/Integrations/IntegrationManager.h")
    Q_MOC_INCLUDE("Backend/StreamEventsController.h")
    Q_MOC_INCLUDE("Backend/SttService.h")
    Q_MOC_INCLUDE("Backend/VideoCaptureDeviceListModel.h")
    Q_MOC_INCLUDE("Core/UndoSystem.h")
    Q_MOC_INCLUDE("Importer.h")
    Q_MOC_INCLUDE("Model/Audio/AudioContext.h")
    Q_MOC_INCLUDE("Model/Audio/AudioTrackSceneMatrixModel.h")
    Q_MOC_INCLUDE("Model/Audio/AudioTracksFilterModel.h")
    Q_MOC_INCLUDE("Model/Audio/CaptureAudioDebugModel.h")
    Q_MOC_INCLUDE("Model/OutputsController.h")
    Q_MOC_INCLUDE("Model/Scene.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_MOC_INCLUDE("Model/ScenesModel.h")
    Q_MOC_INCLUDE("Model/UserPrefs.h")
    Q_MOC_INCLUDE("Model/VerticalScenesModel.h")
    Q_MOC_INCLUDE("QuickSceneRenderer.h")
    Q_MOC_INCLUDE("Render/VirtualCamera.h")
    Q_MOC_INCLUDE(<QtCore/QSortFilterProxyModel>)
    Q_MOC_INCLUDE(<QtQuick/QQuickWindow>)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    Q_PROPERTY(Orvo::AudioContext* audioContext READ audioContext CONSTANT)
    Q_PROPERTY(Orvo::ScenesModel* scenes READ scenes CONSTANT)
    Q_PROPERTY(Orvo::VerticalScenesModel* verticalScenesModel READ verticalScenesModel CONSTANT)
    Q_PROPERTY(Orvo::AudioTrackSceneMatrixModel* audioTrackSceneMatrixModel READ
                   audioTrackSceneMatrixModel CONSTANT)
    Q_PROPERTY(Orvo::AudioTracksFilterModel* filteredAudioTracks READ filteredAudioTracks CONSTANT)
    Q_PROPERTY(Orvo::Importer* importer READ importer NOTIFY importerChanged)
    Q_PROPERTY(Orvo::UndoSystem* undoSystem READ undoSystem CONSTANT)
    Q_PROPERTY(QSortFilterProxyModel* stageableScenes READ stageableScenes CONSTANT)
    Q_PROPERTY(Orvo::Scene* stagedScene READ stagedScene WRITE setStagedScene NOTIFY
                   stagedSceneChanged)
    Q_PROPERTY(bool showSceneSwitcher READ showSceneSwitcher WRITE setShowSceneSwitcher NOTIFY
                   showSceneSwitcherChanged BINDABLE bindableShowSceneSwitcher)
    Q_PROPERTY(Orvo::PluginManager* pluginManager READ pluginManager CONSTANT)
    // Made when first read, like outputs and virtualCamera below.
    Q_PROPERTY(Orvo::QuickSceneRenderer* sceneRenderer READ sceneRenderer CONSTANT)
    Q_PROPERTY(Orvo::QuickSceneRenderer* verticalSceneRenderer READ verticalSceneRenderer CONSTANT)
    Q_PROPERTY(Orvo::UserPrefs* userPrefs READ userPrefs CONSTANT)
    Q_PROPERTY(Orvo::OutputsController* outputs READ outputs CONSTANT)
    Q_PROPERTY(Orvo::VirtualCamera* virtualCamera READ virtualCamera CONSTANT)
    Q_PROPERTY(QString developerWarning READ developerWarning WRITE setDeveloperWarning NOTIFY
                   developerWarningChanged)
    Q_PROPERTY(bool isRestoreInProgress READ isRestoreInProgress NOTIFY restoreInProgressChanged)
    Q_PROPERTY(Orvo::ErrorLog* errorLog READ errorLog CONSTANT)
    Q_PROPERTY(Orvo::SttService* sttService READ sttService CONSTANT)
    Q_PROPERTY(QString orvoResourceDir READ orvoResourceDir CONSTANT)
    Q_PROPERTY(Orvo::BackupManager* backups READ backups CONSTANT)
    Q_PROPERTY(Orvo::VideoCaptureDeviceListModel* videoDeviceListModel READ videoDeviceListModel
                   CONSTANT)
    Q_PROPERTY(Orvo::BrowserDeviceDebugModel* browserDeviceDebugModel READ browserDeviceDebugModel
                   CONSTANT)
    Q_PROPERTY(Orvo::CaptureAudioDebugModel* captureAudioDebugModel READ captureAudioDebugModel
                   CONSTANT)
    Q_PROPERTY(Orvo::StreamEventsController* streamEvents READ streamEvents CONSTANT)
    Q_PROPERTY(Orvo::IntegrationManager* integrationManager READ integrationManager CONSTANT)
    Q_PROPERTY(QString eventRouterPassword READ eventRouterPassword NOTIFY eventRouterEndpointChanged)
    Q_PROPERTY(QString eventRouterWsUrl READ eventRouterWsUrl NOTIFY eventRouterEndpointChanged)
    Q_PROPERTY(QString proxyWsUrl READ proxyWsUrl NOTIFY proxyWsUrlChanged)
    Q_PROPERTY(QString eventRouterWssUrl READ eventRouterWssUrl NOTIFY eventRouterEndpointChanged)
    Q_PROPERTY(QString eventRouterRootCertificatePath READ eventRouterRootCertificatePath NOTIFY
                   eventRouterEndpointChanged)
    Q_PROPERTY(QString eventRouterLeafCertificateSha256 READ eventRouterLeafCertificateSha256 NOTIFY
                   eventRouterEndpointChanged)
    Q_PROPERTY(Orvo::Session::CrashState crashState READ crashState WRITE setCrashState BINDABLE
                   bindableCrashState)
    Q_PROPERTY(QVariantMap availableEffects READ availableEffects CONSTANT)
    Q_PROPERTY(QVariantMap availableLayerEffects READ availableLayerEffects CONSTANT)
    Q_PROPERTY(QVariantMap availableCompositeEffects READ availableCompositeEffects CONSTANT)
    Q_PROPERTY(bool clipboardContainsSceneObjects READ clipboardContainsSceneObjects NOTIFY
                   clipboardContainsSceneObjectsChanged)
    Q_PROPERTY(bool clipboardContainsEffects READ clipboardContainsEffects NOTIFY
                   clipboardContainsEffectsChanged)
    Q_PROPERTY(bool unsupportedHardware READ unsupportedHardware CONSTANT)
    Q_PROPERTY(int sessionErrorCount READ sessionErrorCount NOTIFY sessionErrorCountChanged)
    Q_PROPERTY(bool canLogout READ canLogout NOTIFY canLogoutChanged)
    Q_PROPERTY(Orvo::Scene* currentScene READ currentScene WRITE setCurrentScene NOTIFY
                   currentSceneChanged STORED false FINAL)
    Q_PROPERTY(Orvo::ScenesModelBase* focusedScenesModel READ focusedScenesModel WRITE
                   setFocusedScenesModel NOTIFY focusedScenesModelChanged STORED false FINAL)
    Q_PROPERTY(Orvo::Scene* focusedScene READ focusedScene NOTIFY focusedSceneChanged STORED false
                   FINAL)
    Q_PROPERTY(bool verticalCanvasEnabled READ verticalCanvasEnabled WRITE setVerticalCanvasEnabled
                   NOTIFY verticalCanvasEnabledChanged FINAL)
    Q_PROPERTY(bool verticalVirtualCamera READ verticalVirtualCamera WRITE setVerticalVirtualCamera
                   NOTIFY verticalVirtualCameraChanged FINAL)
    Q_PROPERTY(bool verticalCanvasWasEnabledOnce READ verticalCanvasWasEnabledOnce WRITE
                   setVerticalCanvasWasEnabledOnce NOTIFY verticalCanvasWasEnabledOnceChanged FINAL)
    Q_PROPERTY(bool isEmptySingleSceneOnStartup READ isEmptySingleSceneOnStartup NOTIFY
                   isEmptySingleSceneOnStartupChanged)

public:
    // Where crash recovery of the session load stands.
    enum class CrashState {
        Ok = 0,
        RecoveryInProgress = 1,
        FreshSession = 2,
        RecoveryFailure = 3,
    };
    Q_ENUM(CrashState)

    // The canvases' frame sources, named "main" and "portrait" while the
    // session exists.
    static constexpr streamcore::FrameSourceID kMainCanvasSource { base::Token(1, 0) };
    static constexpr streamcore::FrameSourceID kPortraitCanvasSource { base::Token(2, 0) };

    // How output video tracks reach the canvases' video source settings. The
    // tracks hold it beyond the session, on any thread; they ask on the main
    // thread, since the answer reads the preferences. The session clears the
    // back pointer under the lock at shutdown; from then on every answer is
    // the empty settings.
    class OutputVideoTrackSourceProviderImpl : public OutputVideoTrackSourceProvider
    {
    public:
        explicit OutputVideoTrackSourceProviderImpl(Session* session);

        VideoSourceSettings GetSettingsForVideoSource(
            OutputVideoTrack::VideoSource source) const override;
        // Whether the session is still attached.
        bool hasSession() const;
        // Detaches the session; from its shutdown.
        void clearSession();

    private:
        ~OutputVideoTrackSourceProviderImpl() override;

        mutable base::Lock m_lock;
        // Guarded by m_lock.
        Session* m_session;
    };

    // Creates the instance with a new identifier; one must not exist yet.
    // `qmlEngine` is the application's engine (its network access, image
    // providers and the start-up script use it); null in tests without one.
    // The session holds it weakly.
    static void Create(QQmlEngine* qmlEngine = nullptr);
    // Runs shutdown(), clears the instance and deletes the session.
    static void Destroy();
    static Session& Get();
    static Session* GetPtr();
    static Session* MaybeGetPtr();
    static bool HasInstance();
    // The QML singleton factory: the instance, natively owned.
    static Session* create(QQmlEngine*, QJSEngine*);
    // The application's engine given to Create(), or null.
    QQmlEngine* applicationEngine() const { return m_qmlEngine.data(); }

    // Called by model objects and effects whenever their last error changes
    // and when they go: keeps the count of Missing Resource errors.
    static void ApplyMissingResourceCountDelta(streamcore::Error::Category previous,
                                               streamcore::Error::Category next);

    // Receives the name of each start-up and shutdown step as it runs; a null
    // callback removes it. Main thread.
    static void SetStepObserverForTesting(base::RepeatingCallback<void(std::string_view)> observer);

    ~Session() override;

    // Once, from the application's start-up task after the root window exists.
    void initializeOnMainThread();
    // Right after initializeOnMainThread(); nothing under test.
    void initializeAudio();
    // Once, from Destroy().
    void shutdown();
    bool isShutdown() const { return m_isShutdown; }

    // The initial-load gate: once initialised, not shut down and with a
    // usable scene graph, starts the initial load when running under test,
    // with --skip-login, after skipLoginForSession() or while the user is
    // signed in; never twice. Posted by initializeOnMainThread() and run
    // again on every change of the sign-in state.
    void maybeStartInitialSessionLoad();
    bool initialLoadStarted() const { return m_initialLoadStarted; }

    // The render interval for a canvas frame rate: one second divided by the
    // rate, saturated; a rate of 0 (or less) gives the largest interval.
    static base::TimeDelta RenderIntervalForFrameRate(double framesPerSecond);

    // Called by the session load once it holds its restore context: true when
    // the previous run crashed while restoring, recovery started and the load
    // must stop.
    bool maybeStartCrashRecovery();

    // Inspect the system clipboard for a document of layers or of effects.
    static bool clipboardContainsSceneObjectCheck();
    static bool clipboardContainsEffectsCheck();
    bool clipboardContainsSceneObjects() const { return m_clipboardContainsSceneObjects; }
    bool clipboardContainsEffects() const { return m_clipboardContainsEffects; }
    void setClipboardContainsSceneObjects(bool contains);
    void setClipboardContainsEffects(bool contains);
    // Puts the effects on the clipboard (SessionClipboard.cpp).
    void copyEffects(const QList<Effect*>& effects);
    // The paste order over a MIME data object: an external output request,
    // a product link, a web address, then the document's action.
    void pasteImpl(Scene* scene, const QMimeData* mime);
    // Pastes a "paste-selection" payload (an object or a plain layer list)
    // under `parentItem` as one undo step. Local file references survive
    // only with `trustLocalFiles` (a document this process wrote).
    void pasteSceneObjects(Scene* destinationScene, Item* parentItem, std::optional<int> row,
        base::Value data, bool trustLocalFiles = false);
    // Appends copies of the effects to every selected layer of the scene.
    void pasteEffects(Scene* scene, const base::Value::List* effects);
    // External requests of documents and links (SessionLinks.cpp).
    void addOrUpdateOutputFromExternalAction(const base::Value::Dict& data);
    void pastOrvo2OrvoOutput(const base::Value::Dict* data);
    // Pastes the link that arrived during the restore, if any.
    void handlePasteActionAtStartup();
    // Where OBS imports put audio tracks; null: none are made (the default
    // until the mixer takes imported tracks). Must outlive every import.
    void setImportedAudioTracks(ImportedAudioTracks* tracks);

    // Runs the file named by --exec-script in the application's QML engine
    // with the global `session`; posted 2 s after initializeOnMainThread().
    void execScript();
    // The same for a given engine and file, for whoever owns an engine.
    void runScriptFile(QJSEngine& engine, const QString& path);

    // The canvases as video sources (main thread); output video tracks ask
    // through the provider instead.
    VideoSourceSettings GetSettingsForVideoSource(OutputVideoTrack::VideoSource source) const;
    scoped_refptr<OutputVideoTrackSourceProviderImpl> outputVideoTrackSourceProvider() const
    {
        return m_outputVideoTrackSourceProvider;
    }

    // The maker's REST API client and the user-data service over it, made on
    // first use and kept for the life of the session; each call hands out a
    // new reference.
    scoped_refptr<streamcore::genapi::OrvoAPI> orvoApi();
    scoped_refptr<streamcore::UserDataService> userDataService();
    UserObserver* userObserver() const { return m_userObserver.get(); }
    // The REST API reported an authorisation failure: refresh the sign-in
    // when a refresh token is held, else sign the user out.
    void refreshAuthFromAuthFailure();

    const base::UnguessableToken& identifier() const { return m_identifier; }
    bool isInitialized() const { return m_isInitialized; }
    bool isNewSession() const { return m_isNewSession; }
    UndoSystem* undoSystem() const { return m_undoSystem.get(); }
    ErrorLog* errorLog() const { return m_errorLog.get(); }
    PluginManager* pluginManager() const { return m_pluginManager.get(); }
    AudioContext* audioContext() const { return m_audioContext; }
    AudioContextModel* audioContextModel() const;
    BackupManager* backups() const { return m_backups.get(); }
    OSRRender* offscreenRenderer() const { return m_offscreenRenderer.get(); }
    VideoCaptureDeviceListModel* videoDeviceListModel() const { return m_videoCaptureDeviceList; }
    AuthController* authController() const { return m_authController; }
    IntegrationRegistry* integrationRegistry() const { return m_integrationRegistry.get(); }
    IntegrationManager* integrationManager() const { return m_integrationManager.get(); }
    StreamEventsController* streamEvents() const { return m_streamEvents.get(); }
    DiscordPresenceManager* discordPresenceManager() const { return m_discordPresenceManager.get(); }
    SttService* sttService() const { return m_sttService.get(); }
    SoftwareUpdateController* softwareUpdateController() const;
    ScenesModel* scenes() const;
    VerticalScenesModel* verticalScenesModel() const;
    QSortFilterProxyModel* stageableScenes() const;
    AudioTrackSceneMatrixModel* audioTrackSceneMatrixModel() const;
    AudioTracksFilterModel* filteredAudioTracks() const;
    ScreenshotGrabber& screenshotGrabber() { return m_screenshotGrabber; }
    // The next frame of a canvas at `size` (the canvas size when empty),
    // encoded; `callback` gets the image or an error text, never
    // screenshotError.
    void TakeScreenshotAsync(QSize size, ScreenshotGrabber::ImageCodec codec,
        OutputVideoTrack::VideoSource source, ScreenshotGrabber::EncodedImageCallback callback);
    System* system() const;
    System* systemInstance() const { return system(); }
    // The preferences, made with the integration registry on first use.
    UserPrefs* userPrefs();
    // The outputs controller, made on first use; existingOutputs() never
    // makes it.
    OutputsController* outputs();
    OutputsController* existingOutputs() const { return m_outputs.get(); }
    // The virtual camera, made on first use.
    VirtualCamera* virtualCamera();
    // The renderers of the landscape and portrait canvases, made on first use.
    QuickSceneRenderer* sceneRenderer();
    QuickSceneRenderer* verticalSceneRenderer();
    // The developer windows' debug lists, made on first use.
    BrowserDeviceDebugModel* browserDeviceDebugModel();
    CaptureAudioDebugModel* captureAudioDebugModel();
    Importer* importer() const;

    // Whether the portrait canvas is on. Switching it clears the undo
    // history, signals, asks for a save and records the interaction
    // "verticalCanvas" (not while a restore runs); setting the present value
    // does nothing.
    bool verticalCanvasEnabled() const { return m_verticalCanvasEnabled; }
    void setVerticalCanvasEnabled(bool enabled);
    bool verticalCanvasWasEnabledOnce() const { return m_verticalCanvasWasEnabledOnce; }
    void setVerticalCanvasWasEnabledOnce(bool enabled);
    bool verticalVirtualCamera() const { return m_verticalVirtualCamera; }
    void setVerticalVirtualCamera(bool vertical);
    // Points the virtual camera at the portrait canvas when that canvas is on
    // and chosen for the camera, else at the landscape canvas, with the
    // canvas's sink, size and rate. Nothing before the camera exists.
    void updateVirtualCameraConfig();

    // The scene focus (SessionScenes.cpp). Once shut down the current scene
    // reads as null.
    Scene* currentScene() const;
    void setCurrentScene(Scene* scene);
    ScenesModelBase* focusedScenesModel() const;
    void setFocusedScenesModel(ScenesModelBase* model);
    Scene* focusedScene() const;
    Scene* stagedScene() const;
    void setStagedScene(Scene* scene);

    bool showSceneSwitcher() const { return m_showSceneSwitcher.value(); }
    void setShowSceneSwitcher(bool show) { m_showSceneSwitcher.setValue(show); }
    QBindable<bool> bindableShowSceneSwitcher() { return m_showSceneSwitcher.bindable(); }
    CrashState crashState() const { return m_crashState.value(); }
    void setCrashState(CrashState state) { m_crashState.setValue(state); }
    QBindable<CrashState> bindableCrashState() { return m_crashState.bindable(); }

    QString developerWarning() const { return m_developerWarning; }
    void setDeveloperWarning(const QString& warning);
    bool isRestoreInProgress() const { return m_isRestoreInProgress; }
    bool unsupportedHardware() const;
    int sessionErrorCount() const { return m_sessionErrorCount; }
    bool isEmptySingleSceneOnStartup() const { return m_isEmptySingleSceneOnStartup; }
    // True when no outputs controller exists or it is neither streaming nor
    // recording.
    bool canLogout() const;

    // The event server's published addresses (SessionEventServer.cpp).
    QString eventRouterPassword() const { return m_eventRouterPassword; }
    QString eventRouterWsUrl() const { return m_eventRouterWsUrl; }
    QString proxyWsUrl() const { return m_proxyWsUrl; }
    QString eventRouterWssUrl() const { return m_eventRouterWssUrl; }
    QString eventRouterRootCertificatePath() const { return m_eventRouterRootCertificatePath; }
    QString eventRouterLeafCertificateSha256() const { return m_eventRouterLeafCertificateSha256; }

    // The effect catalogues, computed on each read.
    QVariantMap availableEffects() const;
    QVariantMap availableLayerEffects() const;
    QVariantMap availableCompositeEffects() const;

    // The application's resource folder.
    QString orvoResourceDir() const;

    // QML operations, in the order QML lists them.
    // Gives the window's native window the application's title-bar style.
    Q_INVOKABLE void setPlatformWindowFlags(QQuickWindow* window);
    Q_INVOKABLE Orvo::Object* getObjectWithId(const QString& id) const;
    Q_INVOKABLE Orvo::Scene* addScene();
    Q_INVOKABLE void destroyScene(Orvo::Scene* scene);
    Q_INVOKABLE Orvo::Scene* addTemplate(const QVariantMap& sceneTemplate,
                                         bool enablePortraitCanvas = false,
                                         bool fromOnboarding = false);
    Q_INVOKABLE bool templateAdoptsOnlyScene();
    Q_INVOKABLE QString portraitSceneIdFor(Orvo::Scene* scene);
    // Whether the portrait twin of landscape row `row` has no layers (a
    // twin without a stored layer list counts as empty while the canvas is
    // off; no twin at all is not empty while it is on).
    bool portraitTwinIsEmpty(int row) const;
    Q_INVOKABLE void copy(Orvo::Scene* scene);
    Q_INVOKABLE void paste(Orvo::Scene* scene);
    Q_INVOKABLE QVariantMap resolveWebLayerUrl(const QString& url);
    Q_INVOKABLE void authenticate(bool force = false);
    Q_INVOKABLE void refreshAuth();
    Q_INVOKABLE void refreshUserData();
    // Signs out unless an output is live.
    Q_INVOKABLE void logout();
    // Lets the session load without a sign-in for the rest of this run; the
    // root window calls it when the user skips the login.
    Q_INVOKABLE void skipLoginForSession();
    Q_INVOKABLE void saveSession();
    // Asks for the session to be saved soon; the save closure of every
    // stored model object.
    Q_INVOKABLE void requestSaveSession();
    // ImportExportHandler:
    Q_INVOKABLE bool exportToFile(const QUrl& fileUrl) override;
    Q_INVOKABLE void importFromFile(const QUrl& fileUrl) override;
    Q_INVOKABLE void newSession();
    Q_INVOKABLE bool saveSessionBackup(const QUrl& fileUrl);
    Q_INVOKABLE void ImportLastModifiedOBSSceneCollection();
    Q_INVOKABLE bool canImportOBSSceneCollection();
    Q_INVOKABLE bool maybeLoadSession();
    // After a crash recovery started: the user keeps the fresh session
    // instead of retrying the load; it is saved from now on, replacing the
    // session file (whose recovery copy, when one was made, stays).
    Q_INVOKABLE void keepFreshSession();
    // The session dictionary of the session file ("version" 3, "scenes",
    // "currentScene", the canvas flags). Not once the scene lists are gone.
    void storeTo(base::Value::Dict& dict) const;
    // Rebuilds the scenes from a session dictionary; a dictionary that
    // yields no scene gets one fresh scene. Not after shutdown has begun.
    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    // Gives every layer whose identifier was already seen in `dict` (landscape
    // and portrait scenes alike) a new one, logging one "Id Collision" per
    // repair on `context`.
    static void handleObjectIdDuplicates(
        scoped_refptr<streamcore::RestoreContext> context, base::Value::Dict& dict);
    // Diagnostics for the developer windows and support (SessionDiagnostics.cpp).
    // The histograms whose names contain the filter, as JSON text and as rich text.
    Q_INVOKABLE QString jsonHistograms(const QString& nameFilter) const;
    Q_INVOKABLE QString dumpHistograms(const QString& nameFilter) const;
    // The whole preference dictionary (secure part encrypted) as "<pre>…</pre>".
    Q_INVOKABLE QString dumpUserPrefs();
    Q_INVOKABLE void takeScreenshot(bool mainCanvas);
    Q_INVOKABLE void takeScreenshotToPath(const QString& outputDir);
    Q_INVOKABLE void handleOrvoUrlOpenRequested(const QUrl& url);
    Q_INVOKABLE Orvo::SceneObject* createWidgetSource(const QString& widgetSource);
    Q_INVOKABLE void showAboutPanel();
    Q_INVOKABLE void recordInteraction(const QString& name, const QJsonObject& details = {});
    // Asked before an encoder starts: false while the audio context model is
    // missing or not ready; true otherwise.
    Q_INVOKABLE bool ensureAudioReadyForEncoding();
    // Sends the user's feedback with the diagnostic logs and records it.
    Q_INVOKABLE void submitFeedback(const QString& message, const QJsonObject& feedback);

    base::WeakPtr<Session> GetWeakPtr() { return m_weakFactory.GetWeakPtr(); }

signals:
    void isInitializedChanged();
    void sessionErrorCountChanged();
    void canLogoutChanged();
    void developerWarningChanged();
    void clipboardContainsSceneObjectsChanged();
    void clipboardContainsEffectsChanged();
    void proxyWsUrlChanged();
    void eventRouterEndpointChanged();
    void currentSceneChanged();
    void focusedSceneChanged();
    void focusedScenesModelChanged();
    void verticalCanvasEnabledChanged();
    void verticalCanvasWasEnabledOnceChanged();
    void verticalVirtualCameraChanged();
    void stagedSceneChanged();
    void logoutInitiated();
    void authUrlGenerated(const QString& url);
    void isEmptySingleSceneOnStartupChanged();
    void importerChanged();
    void sessionSaved();
    void sessionRestored();
    void showSceneSwitcherChanged();
    void screenshotError(const QString& error);
    void orvoUrlOpenRequested(const QUrl& url);
    void restoreInProgressChanged();

private slots:
    void handleImportFinished(bool wasCanceled);
    void reconfigureClipping();
    void reconfigureTwitchEnhancedBroadcastConfig();
    void applyStreamingScaleFactor();

private:
    Session(const base::UnguessableToken& identifier, QQmlEngine* qmlEngine);

    // Logs one start-up or shutdown step and tells the test observer.
    static void Step(std::string_view name);

    // The event server of the session (its own file).
    void initializeEventServer();
    void shutdownEventServer();

    // The token refresh of the signed-in account (its own file).
    void scheduleTokenRefresh();
    void maybeBootstrapAuthRefresh();

    // Restores the last session or starts one fresh scene (its own file).
    void reloadLastScene();
    // Shuts the session store down: a requested save that has not run yet is
    // written first, so the last change is not lost (SessionPersistence.cpp).
    void shutdownSessionStorage();
    // The session file's store, opened on first use.
    SessionStorage* sessionStorage();
    void setRestoreInProgress(bool inProgress);
    // Makes and holds the context of the next restore pass, unless one is held.
    void holdRestoreContext();
    // Runs a restore pass over `dict` with the held (or a new) context.
    void startRestorePass(const base::Value::Dict& dict);
    // Deletes every landscape scene.
    void removeAllScenes();
    // The portrait canvas's part of the session dictionary: "verticalScenes"
    // on store; on restore, the canvas switch before the scene lists,
    // reserving the twins' identifiers before the landscape list, and the
    // twins' content after it.
    void storePortraitCanvasTo(base::Value::Dict& dict) const;
    void restorePortraitCanvasSwitch(const base::Value::Dict& dict);
    void preparePortraitScenesRestore(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    void restorePortraitScenes(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    // The audio tracks in the session file (SessionAudio.cpp).
    void storeAudioTo(base::Value::Dict& dict) const;
    void restoreAudioFrom(scoped_refptr<streamcore::RestoreContext> context,
                          const base::Value::Dict& dict);
    // Leads the audio model to a running engine on `outputDevice`, on a
    // later turn.
    void startAudioModel(const AudioDeviceDescription& outputDevice);
    // One new scene, made current: the canvas of a fresh session.
    void addFreshScene();

    // Saves a copy of the session before an import replaces it; false when
    // no copy could be written (SessionImport.cpp).
    bool backUpBeforeImport();
    // Clears the session behind a placeholder scene and makes the import's
    // restore context.
    scoped_refptr<streamcore::RestoreContext> prepareOBSImport();
    // Whether an output streams or records, or the virtual camera runs or
    // is starting or stopping (SessionTemplates.cpp).
    bool outputsAreLive() const;
    // Recomputes both clipboard flags when the clipboard changes.
    void onClipboardChanged();
    void putDocumentOnClipboard(std::string_view action, base::Value data);
    // Creates and selects a web layer when `mime` holds a web address;
    // false when it holds none or no layer kind takes it.
    bool pasteWebLayer(Scene* scene, const QMimeData* mime,
        const ItemSelectionModel::InsertionPoint& insertion);

    // Connects the model's resets and row changes to the save request.
    void connectModelToSave(QAbstractItemModel* model);

    // A sign-in strategy ended (its own file).
    void onAuthStrategyCompleted(const QString& id, bool success);

    // The reactions the constructor connects.
    void onAuthenticatedChanged();
    void onCurrentSceneChanged();
    // Makes the landscape canvas's renderer show the current scene from now
    // on, so the program output has frames.
    void startSceneRenderers();
    void onPortraitCurrentSceneChanged();
    void onSessionRestoredCheckEmptyScene();

    scoped_refptr<OutputVideoTrackSourceProviderImpl> m_outputVideoTrackSourceProvider;
    scoped_refptr<streamcore::UserDataService> m_userDataService;
    scoped_refptr<streamcore::genapi::OrvoAPI> m_orvoApi;
    oqk::scoped_qptr<UserObserver> m_userObserver;
    std::optional<base::DeadlineTimer> m_tokenRefreshTimer;
    bool m_sessionLoaded = false;
    std::unique_ptr<SessionStorage> m_sessionStorage;
    bool m_isRestoreInProgress = false;
    bool m_stingerAudioTracksInitialized = false;
    bool m_initialLoadStarted = false;
    bool m_skipLoginForSession = false;
    bool m_failureRefreshPending = false;
    // A QObject child that no member deletes: it goes with the session.
    AudioContext* m_audioContext = nullptr;
    oqk::scoped_qptr<UserPrefs> m_userPrefs;
    oqk::scoped_qptr<OutputsController> m_outputs;
    oqk::scoped_qptr<VirtualCamera> m_virtualCamera;
    QPointer<System> m_system;
    // The application's engine, as given to Create(); it goes before the session.
    const QPointer<QQmlEngine> m_qmlEngine;
    scoped_refptr<OSRRender> m_offscreenRenderer;
    oqk::scoped_qptr<UndoSystem> m_undoSystem;
    oqk::scoped_qptr<ErrorLog> m_errorLog;
    std::unique_ptr<SessionModelServices> m_modelServices;
    oqk::scoped_qptr<SttService> m_sttService;
    QPointer<AudioContextModel> m_audioContextModel;
    // A QObject child of the session, found again by its own Get().
    QPointer<SoftwareUpdateController> m_softwareUpdateController;
    VideoCaptureDeviceListModel* m_videoCaptureDeviceList = nullptr;
    BrowserDeviceDebugModel* m_browserDeviceDebugModel = nullptr;
    CaptureAudioDebugModel* m_captureAudioDebugModel = nullptr;
    oqk::scoped_qptr<IntegrationRegistry> m_integrationRegistry;
    oqk::scoped_qptr<StreamEventsController> m_streamEvents;
    oqk::scoped_qptr<IntegrationManager> m_integrationManager;
    AuthController* m_authController = nullptr;
    oqk::scoped_qptr<DiscordPresenceManager> m_discordPresenceManager;
    QString m_eventRouterPassword;
    QString m_eventRouterWsUrl;
    QString m_proxyWsUrl;
    QString m_eventRouterWssUrl;
    QString m_eventRouterRootCertificatePath;
    QString m_eventRouterLeafCertificateSha256;
    oqk::scoped_qptr<BackupManager> m_backups;
    oqk::scoped_qptr<PluginManager> m_pluginManager;
    bool m_isNewSession = false;
    oqk::weak_qptr<Scene> m_stagedScene;
    oqk::weak_qptr<ScenesModelBase> m_focusedScenesModel;
    QPointer<ScenesModel> m_scenes;
    QPointer<VerticalScenesModel> m_verticalScenesModel;
    oqk::scoped_qptr<StageableScenesModel> m_stageableScenes;
    oqk::scoped_qptr<AudioTrackSceneMatrixModel> m_audioTrackSceneMatrix;
    QPointer<AudioTracksFilterModel> m_filteredAudioTracks;
    oqk::scoped_qptr<QuickSceneRenderer> m_sceneRenderer;
    oqk::scoped_qptr<QuickSceneRenderer> m_verticalSceneRenderer;
    ScreenshotGrabber m_screenshotGrabber;
    std::unique_ptr<QMimeData> m_pendingPasteData;
    // The last document this process put on the clipboard.
    QByteArray m_lastWrittenClipboardDocument;
    // While a pasted product link is being followed.
    bool m_pastingFromLink = false;
    oqk::Property<bool> m_showSceneSwitcher { false };
    oqk::Property<CrashState> m_crashState { CrashState::Ok };
    oqk::PropertyNotifiers m_propertyNotifiers;
    scoped_refptr<streamcore::RestoreContext> m_restoreContext;
    oqk::weak_qptr<Importer> m_importer;
    ImportedAudioTracks* m_importedAudioTracks = nullptr;
    QString m_developerWarning;
    bool m_isShutdown = false;
    bool m_clipboardContainsSceneObjects = false;
    bool m_clipboardContainsEffects = false;
    bool m_verticalCanvasEnabled = false;
    bool m_verticalCanvasWasEnabledOnce = false;
    bool m_verticalVirtualCamera = false;
    int m_sessionErrorCount = 0;
    bool m_isEmptySingleSceneOnStartup = false;
    bool m_isInitialized = false;
    const base::UnguessableToken m_identifier;
    base::WeakPtrFactory<Session> m_weakFactory { this };
};

} // namespace Orvo
