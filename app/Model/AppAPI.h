// Copyright Orvo Studio authors.
#pragma once

// The QML singleton `App`: application-wide facts QML reads (version, official
// build, skipped login, feature switches, the capture permissions), a few
// diagnostics helpers, and the signals through which any view asks the root
// window for an application-wide dialog, picker or context menu, or asks the
// views to reveal a scene or a layer. The root window is the one receiver of
// the dialog requests. Emitting a request does nothing by itself; what
// happens depends on who listens.
//
// The facts and signals the root window and its commands use, the factory,
// running a function with interaction recording blocked, revealing the logs
// and the session folder in the desktop's file browser. Crashing the browser
// service for testing only says in the log that no browser service runs.
// There is no permission polling: capture is always allowed on Linux.
//
// Threading: main thread only.
// Ownership: one process-wide instance made by Get() or create() on the first
// request, natively owned and never deleted (an engine never collects it).

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickWindow>

#include "base/feature_list.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

// OS-global hot keys: the shortcut manager registers them with the system and
// the window syncs them at start only while this is on. On by default;
// `--disable-features=GlobalHotkeys` turns it off for the run.
// Declared here, beside globalHotkeysEnabled(), only because no OS-global
// shortcut manager exists yet; that manager reads the same switch, and the
// declaration moves to it when it lands (its users include this header).
BASE_DECLARE_FEATURE(kGlobalHotkeys);

class AppAPI : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString versionString READ versionString CONSTANT)
    Q_PROPERTY(QString fullVersionString READ fullVersionString CONSTANT)
    Q_PROPERTY(bool isOfficialBuild READ isOfficialBuild CONSTANT)
    Q_PROPERTY(bool accessibilityShowFocusedPane READ accessibilityShowFocusedPane CONSTANT)
    Q_PROPERTY(QColor viewportBackgroundColor READ viewportBackgroundColor CONSTANT)
    Q_PROPERTY(bool skipLogin READ skipLogin CONSTANT)
    Q_PROPERTY(bool globalHotkeysEnabled READ globalHotkeysEnabled CONSTANT)
    Q_PROPERTY(Orvo::AppAPI::PermissionStatus audioCapturePermission READ audioCapturePermission
            NOTIFY audioCapturePermissionChanged)
    Q_PROPERTY(bool screenCapturePermission READ screenCapturePermission NOTIFY
            screenCapturePermissionChanged)

public:
    enum class PermissionStatus {
        Undetermined = 0,
        Granted = 1,
        Denied = 2,
    };
    Q_ENUM(PermissionStatus)

    // The process-wide instance, made on the first call.
    static AppAPI* Get();
    // The process-wide instance, or null before anything asked for it.
    static AppAPI* MaybeGetPtr();
    // QML singleton factory: the process-wide instance, natively owned.
    static AppAPI* create(QQmlEngine*, QJSEngine*);

    ~AppAPI() override;

    // "major.minor.build.patch".
    QString versionString() const;
    // versionString, a hyphen and the source revision.
    QString fullVersionString() const;
    // True unless --qml-official-build holds an integer equal to 0; an absent,
    // empty or non-numeric value and a process without a command line give
    // true.
    bool isOfficialBuild() const;
    bool accessibilityShowFocusedPane() const { return !isOfficialBuild(); }
    // The background of the canvas panes.
    QColor viewportBackgroundColor() const { return QColor(0x13, 0x13, 0x13); }
    // --skip-login is on the command line; false in a process without one.
    bool skipLogin() const;
    // The feature switch kGlobalHotkeys; fixed for the run.
    bool globalHotkeysEnabled() const;
    PermissionStatus audioCapturePermission() const { return m_audioCapturePermission; }
    bool screenCapturePermission() const { return m_screenCapturePermission; }

    // The deepest nesting of layer groups: the integer of --max-group-depth
    // when it parses, else 3; 0 or less switches the depth rules off.
    int maxGroupDepth() const;

    // Asks the views to show one layer: emits revealSceneObjects with a list
    // of just `sceneObject`. `props` may be left out; "select" and
    // "switchScene" are added as true unless `props` carries them already.
    // A null layer is ignored.
    Q_INVOKABLE void revealSceneObject(QObject* sceneObject, QJSValue props = QJSValue());

    // Writes the histograms to the log and opens the folder that holds the
    // current log file in the desktop's file browser.
    Q_INVOKABLE void showLogsInSystemBrowser();
    // Opens the folder of the session file in the desktop's file browser, or
    // says in the log why there is none.
    Q_INVOKABLE void showSessionInSystemBrowser();

    // The root window, or null before the application object holds one.
    Q_INVOKABLE QQuickWindow* mainWindow() const;

    // Has the browser service end its browser host abruptly, to exercise
    // crash recovery (developer testing).
    Q_INVOKABLE void crashBrowserBackendForTesting();

    // Calls `function` with no arguments while interaction recording is
    // blocked and returns its result. Anything but a function is an error
    // thrown to the caller.
    Q_INVOKABLE QJSValue withInteractionRecordingBlocked(QJSValue function);

    void setAudioCapturePermissionForTesting(PermissionStatus status);

signals:
    void audioCapturePermissionChanged();
    void screenCapturePermissionChanged();

    void openSettingsDialog(QString tag, QVariantMap props);
    void openOutputSettings(QString outputId, QVariantMap props);
    void openColorDialog(QObject* object, QVariantMap props);
    void openFolderDialog(QObject* object, QVariantMap props);
    void openFileDialog(QObject* object, QVariantMap props);
    void openMessageDialog(QObject* visualParent, QVariantMap props);
    void openAudioNodeEditorDialog(QObject* audioNode, QVariantMap props);
    void openAudioTrackSourcePickerDialog(QObject* audioTrack, QVariantMap props);
    void openSceneObjectContextMenu(QVariantMap props);
    void openVideoSettingsDialog(QObject* cameraLayer, int initialTab);
    void openDuplicatorSourcePickerDialog(QObject* duplicator, QVariantMap props);
    void openCreateOutputDialog(QVariantMap props);
    void openOrvo2OrvoInviteDialog(QString roomId);
    void openOutputContextMenu(QObject* output, QVariantMap props);
    void toggleEncoderView();
    void openRatingPopup();
    void openSessionBackupDialog();
    void openSessionImportDialog();
    void openSessionExportDialog();
    void saveUserSessionBackup();
    void showInstantReplay();
    void dismissInstantReplay();
    void importOBSSession();
    // `props` may be left out; the listener then receives undefined.
    void revealSceneInListView(QObject* scene, QJSValue props = QJSValue());
    void revealSceneObjects(QList<QObject*> sceneObjects, QJSValue props);
    // The user asks to end the running scene transition at once.
    void forceCompleteTransitions();
    // A screenshot file was written to `path`.
    void screenshotSaved(QString path);

private:
    AppAPI();

    // The engine that makes script values for this object: the one that
    // handed it to QML, else the application's.
    QJSEngine* scriptEngine() const;

    // Linux has no microphone permission: capture is always allowed.
    PermissionStatus m_audioCapturePermission = PermissionStatus::Granted;
    bool m_screenCapturePermission = true;
};

} // namespace Orvo
