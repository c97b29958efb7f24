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
// initial load, token refresh) does nothing. The initial load starts at most
// once per session, and only after initializeOnMainThread().
//
// Least form: the members whose subsystems exist, most of them least forms
// themselves (audio context and its model, backups, plug-in manager,
// offscreen renderer, undo system, error log, video capture devices, sign-in
// controller, stream events, preferences, speech to text, both scene lists,
// outputs controller, virtual camera, system service, frame-source names,
// identifier, error count, developer warning, clipboard flags,
// scene-switcher and portrait-canvas state, start-up script). The
// integrations, renderers of the canvases and the audio matrix join as their
// subsystems land; until then the outputs controller and the virtual camera
// are made bare (no canvas settings, clipping or scale reactions), switching
// the portrait canvas keeps no backup and moves no focus, and audio counts as
// ready for encoding exactly when the audio context model says so. The calls into later parts sit in files named
// after them, each a least form for now: SessionPersistence.cpp,
// SessionEventServer.cpp, SessionCrashRecovery.cpp, SessionSignIn.cpp,
// SessionScreenshots.cpp, SessionClipboard.cpp, SessionImport.cpp,
// SessionLastScene.cpp (the initial load restores and starts nothing yet;
// its gate, in SessionInitialLoad.cpp, is complete but for the sign-in
// refresh it would start while it waits).
//
// Threading: main thread only.
// Ownership: the instance is owned by the process-wide slot that Create()
// fills and Destroy() empties; QML gets it natively owned. Owns its members;
// the script API is its QObject child.

#include <optional>
#include <string_view>

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include "BackupManager.h"
#include "ErrorLog.h"
#include "ImportExportHandler.h"
#include "PluginManager.h"
#include "base/memory/scoped_refptr.h"
#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/time/time.h"
#include "base/timer/deadline_timer.h"
#include "base/unguessable_token.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/error.h"

class QAbstractItemModel;
class QJSEngine;
class QQmlEngine;

namespace Orvo {

class AudioContext;
class AudioContextModel;
class AuthController;
class IntegrationManager;
class IntegrationRegistry;
class Object;
class OSRRender;
class OutputsController;
class ScenesModel;
class StreamEventsController;
class SttService;
class System;
class UndoSystem;
class UserPrefs;
class VerticalScenesModel;
class VideoCaptureDeviceListModel;
class VirtualCamera;

class Session : public QQuickItem, public ImportExportHandler
{
    Q_OBJECT
    // The object properties' classes, complete where the meta-object is
    // compiled, so QML sees each value as the QObject it is.
    Q_MOC_INCLUDE("Backend/StreamEventsController.h")
    Q_MOC_INCLUDE("Backend/SttService.h")
    Q_MOC_INCLUDE("Backend/VideoCaptureDeviceListModel.h")
    Q_MOC_INCLUDE("Core/UndoSystem.h")
    Q_MOC_INCLUDE("Model/Audio/AudioContext.h")
    Q_MOC_INCLUDE("Model/OutputsController.h")
    Q_MOC_INCLUDE("Model/ScenesModel.h")
    Q_MOC_INCLUDE("Model/UserPrefs.h")
    Q_MOC_INCLUDE("Model/VerticalScenesModel.h")
    Q_MOC_INCLUDE("Render/VirtualCamera.h")
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    Q_PROPERTY(Orvo::AudioContext* audioContext READ audioContext CONSTANT)
    Q_PROPERTY(Orvo::ScenesModel* scenes READ scenes CONSTANT)
    Q_PROPERTY(Orvo::VerticalScenesModel* verticalScenesModel READ verticalScenesModel CONSTANT)
    Q_PROPERTY(Orvo::UndoSystem* undoSystem READ undoSystem CONSTANT)
    Q_PROPERTY(Orvo::PluginManager* pluginManager READ pluginManager CONSTANT)
    Q_PROPERTY(Orvo::UserPrefs* userPrefs READ userPrefs CONSTANT)
    // Made when first read.
    Q_PROPERTY(Orvo::OutputsController* outputs READ outputs CONSTANT)
    Q_PROPERTY(Orvo::VirtualCamera* virtualCamera READ virtualCamera CONSTANT)
    Q_PROPERTY(bool showSceneSwitcher READ showSceneSwitcher WRITE setShowSceneSwitcher NOTIFY
                   showSceneSwitcherChanged)
    Q_PROPERTY(QString developerWarning READ developerWarning WRITE setDeveloperWarning NOTIFY
                   developerWarningChanged)
    Q_PROPERTY(QString orvoResourceDir READ orvoResourceDir CONSTANT)
    Q_PROPERTY(bool isRestoreInProgress READ isRestoreInProgress NOTIFY restoreInProgressChanged)
    Q_PROPERTY(Orvo::ErrorLog* errorLog READ errorLog CONSTANT)
    Q_PROPERTY(Orvo::SttService* sttService READ sttService CONSTANT)
    Q_PROPERTY(Orvo::BackupManager* backups READ backups CONSTANT)
    Q_PROPERTY(Orvo::VideoCaptureDeviceListModel* videoDeviceListModel READ videoDeviceListModel
                   CONSTANT)
    Q_PROPERTY(Orvo::StreamEventsController* streamEvents READ streamEvents CONSTANT)
    Q_PROPERTY(bool clipboardContainsSceneObjects READ clipboardContainsSceneObjects NOTIFY
                   clipboardContainsSceneObjectsChanged)
    Q_PROPERTY(bool clipboardContainsEffects READ clipboardContainsEffects NOTIFY
                   clipboardContainsEffectsChanged)
    Q_PROPERTY(bool unsupportedHardware READ unsupportedHardware CONSTANT)
    Q_PROPERTY(int sessionErrorCount READ sessionErrorCount NOTIFY sessionErrorCountChanged)
    Q_PROPERTY(bool verticalCanvasEnabled READ verticalCanvasEnabled WRITE setVerticalCanvasEnabled
                   NOTIFY verticalCanvasEnabledChanged FINAL)

public:
    // Creates the instance with a new identifier; one must not exist yet.
    static void Create();
    // Runs shutdown(), clears the instance and deletes the session.
    static void Destroy();
    static Session& Get();
    static Session* GetPtr();
    static Session* MaybeGetPtr();
    static bool HasInstance();
    // The QML singleton factory: the instance, natively owned.
    static Session* create(QQmlEngine*, QJSEngine*);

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

    // Lets the session load without a sign-in for the rest of this run; the
    // root window calls it when the user skips the login.
    Q_INVOKABLE void skipLoginForSession();
    // The initial-load gate: once initialised, not shut down and with a
    // usable scene graph, starts the initial load when running under test,
    // with --skip-login, after skipLoginForSession() or while the user is
    // signed in; never twice. Posted by initializeOnMainThread() and run
    // again on every change of the sign-in state.
    void maybeStartInitialSessionLoad();
    bool initialLoadStarted() const { return m_initialLoadStarted; }

    // Asks for the session to be saved soon; the save closure of every
    // stored model object.
    Q_INVOKABLE void requestSaveSession();
    // ImportExportHandler:
    bool exportToFile(const QUrl& fileUrl) override;
    void importFromFile(const QUrl& fileUrl) override;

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

    // Runs the file named by --exec-script in the application's QML engine
    // with the global `session`; posted 2 s after initializeOnMainThread().
    void execScript();
    // The same for a given engine and file, for whoever owns an engine.
    void runScriptFile(QJSEngine& engine, const QString& path);

    const base::UnguessableToken& identifier() const { return m_identifier; }
    bool isInitialized() const { return m_isInitialized; }
    UndoSystem* undoSystem() const { return m_undoSystem.get(); }
    ErrorLog* errorLog() const { return m_errorLog.get(); }
    PluginManager* pluginManager() const { return m_pluginManager.get(); }
    AudioContext* audioContext() const { return m_audioContext; }
    AudioContextModel* audioContextModel() const;
    BackupManager* backups() const { return m_backups.get(); }
    OSRRender* offscreenRenderer() const { return m_offscreenRenderer.get(); }
    VideoCaptureDeviceListModel* videoDeviceListModel() const { return m_videoCaptureDeviceList; }
    AuthController* authController() const { return m_authController; }
    StreamEventsController* streamEvents() const { return m_streamEvents.get(); }
    SttService* sttService() const { return m_sttService.get(); }
    ScenesModel* scenes() const;
    VerticalScenesModel* verticalScenesModel() const;
    System* system() const;
    // The preferences, made with the integration registry on first use.
    UserPrefs* userPrefs();
    // The outputs controller, made on first use; existingOutputs() never
    // makes it.
    OutputsController* outputs();
    OutputsController* existingOutputs() const { return m_outputs.get(); }
    // The virtual camera, made on first use.
    VirtualCamera* virtualCamera();
    // Whether the portrait canvas is on. Switching it clears the undo
    // history, signals, asks for a save and records the interaction
    // "verticalCanvas" (not while a restore runs); setting the present value
    // does nothing.
    bool verticalCanvasEnabled() const { return m_verticalCanvasEnabled; }
    void setVerticalCanvasEnabled(bool enabled);
    // Asked before an encoder starts: false while the audio context model is
    // missing or not ready; true otherwise.
    Q_INVOKABLE bool ensureAudioReadyForEncoding();
    bool showSceneSwitcher() const { return m_showSceneSwitcher; }
    void setShowSceneSwitcher(bool show);
    QString developerWarning() const { return m_developerWarning; }
    void setDeveloperWarning(const QString& warning);
    bool isRestoreInProgress() const { return m_isRestoreInProgress; }
    bool unsupportedHardware() const;
    int sessionErrorCount() const { return m_sessionErrorCount; }

    Q_INVOKABLE Orvo::Object* getObjectWithId(const QString& id) const;
    Q_INVOKABLE void ImportLastModifiedOBSSceneCollection();
    Q_INVOKABLE bool canImportOBSSceneCollection();
    Q_INVOKABLE void takeScreenshot(bool mainCanvas);
    Q_INVOKABLE void takeScreenshotToPath(const QString& outputDir);
    Q_INVOKABLE void recordInteraction(const QString& name, const QJsonObject& details = {});

    // Diagnostics for the developer windows and support (SessionDiagnostics.cpp).
    // The histograms whose names contain the filter, as JSON text and as rich text.
    Q_INVOKABLE QString jsonHistograms(const QString& nameFilter) const;
    Q_INVOKABLE QString dumpHistograms(const QString& nameFilter) const;
    // The whole preference dictionary (secure part encrypted) as "<pre>…</pre>".
    Q_INVOKABLE QString dumpUserPrefs();
    // Sends the user's feedback with the diagnostic logs and records it.
    Q_INVOKABLE void submitFeedback(const QString& message, const QJsonObject& feedback);
    // The application's resource folder.
    QString orvoResourceDir() const;

    base::WeakPtr<Session> GetWeakPtr() { return m_weakFactory.GetWeakPtr(); }

signals:
    void isInitializedChanged();
    void sessionErrorCountChanged();
    void developerWarningChanged();
    void clipboardContainsSceneObjectsChanged();
    void clipboardContainsEffectsChanged();
    void verticalCanvasEnabledChanged();
    void logoutInitiated();
    void sessionRestored();
    void showSceneSwitcherChanged();
    void screenshotError(const QString& error);
    void restoreInProgressChanged();

private:
    explicit Session(const base::UnguessableToken& identifier);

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

    // Recomputes both clipboard flags when the clipboard changes.
    void onClipboardChanged();

    // Connects the model's resets and row changes to the save request.
    void connectModelToSave(QAbstractItemModel* model);

    // A sign-in strategy ended (its own file).
    void onAuthStrategyCompleted(const QString& id, bool success);

    std::optional<base::DeadlineTimer> m_tokenRefreshTimer;
    bool m_isRestoreInProgress = false;
    bool m_initialLoadStarted = false;
    bool m_skipLoginForSession = false;
    // A QObject child that no member deletes: it goes with the session.
    AudioContext* m_audioContext = nullptr;
    oqk::scoped_qptr<UserPrefs> m_userPrefs;
    oqk::scoped_qptr<OutputsController> m_outputs;
    oqk::scoped_qptr<VirtualCamera> m_virtualCamera;
    QPointer<System> m_system;
    scoped_refptr<OSRRender> m_offscreenRenderer;
    oqk::scoped_qptr<UndoSystem> m_undoSystem;
    oqk::scoped_qptr<ErrorLog> m_errorLog;
    oqk::scoped_qptr<SttService> m_sttService;
    QPointer<AudioContextModel> m_audioContextModel;
    VideoCaptureDeviceListModel* m_videoCaptureDeviceList = nullptr;
    // Not made yet: the integrations join with the accounts subsystem.
    IntegrationRegistry* m_integrationRegistry = nullptr;
    oqk::scoped_qptr<StreamEventsController> m_streamEvents;
    IntegrationManager* m_integrationManager = nullptr;
    AuthController* m_authController = nullptr;
    oqk::scoped_qptr<BackupManager> m_backups;
    oqk::scoped_qptr<PluginManager> m_pluginManager;
    QPointer<ScenesModel> m_scenes;
    QPointer<VerticalScenesModel> m_verticalScenesModel;
    bool m_showSceneSwitcher = false;
    QString m_developerWarning;
    bool m_isShutdown = false;
    bool m_clipboardContainsSceneObjects = false;
    bool m_clipboardContainsEffects = false;
    bool m_verticalCanvasEnabled = false;
    int m_sessionErrorCount = 0;
    bool m_isInitialized = false;
    const base::UnguessableToken m_identifier;
    base::WeakPtrFactory<Session> m_weakFactory { this };
};

} // namespace Orvo
