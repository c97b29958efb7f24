// Copyright Orvo Studio authors.
#pragma once

// The QML singleton `App`: application-wide facts QML reads (official build,
// skipped login, version, the capture permissions) and the signals through
// which any view asks the root window for an application-wide dialog, picker
// or context menu. The root window is the one receiver of those signals.
//
// Least form: the facts and signals the root window uses, the factory, and
// running a function with interaction recording blocked. Revealing logs and
// the session in the file browser, crashing the browser service for testing
// and the global hot-key switch come with the application services.
//
// Threading: main thread only.
// Ownership: one process-wide instance made by create() on the first request,
// natively owned and never deleted (an engine never collects it).

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickWindow>

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class AppAPI : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool isOfficialBuild READ isOfficialBuild CONSTANT)
    Q_PROPERTY(bool accessibilityShowFocusedPane READ accessibilityShowFocusedPane CONSTANT)
    Q_PROPERTY(bool skipLogin READ skipLogin CONSTANT)
    Q_PROPERTY(bool globalHotkeysEnabled READ globalHotkeysEnabled CONSTANT)
    Q_PROPERTY(QString versionString READ versionString CONSTANT)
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
    // QML singleton factory: the process-wide instance, natively owned.
    static AppAPI* create(QQmlEngine*, QJSEngine*);

    ~AppAPI() override;

    // True unless --qml-official-build is the integer 0.
    bool isOfficialBuild() const;
    bool accessibilityShowFocusedPane() const { return !isOfficialBuild(); }
    // --skip-login is on the command line; false in a process without one.
    bool skipLogin() const;
    bool globalHotkeysEnabled() const { return false; }
    QString versionString() const;
    PermissionStatus audioCapturePermission() const { return m_audioCapturePermission; }
    bool screenCapturePermission() const { return m_screenCapturePermission; }

    // Whether the process's session exists: QML that can also be loaded
    // without one (a module-loading check) asks before touching `Session`,
    // whose factory stops the process when there is none.
    Q_INVOKABLE bool hasSession() const;

    // The root window, or null before it exists.
    Q_INVOKABLE QQuickWindow* mainWindow() const;

    // Calls `function` with no arguments while interaction recording is
    // blocked and returns its result. Anything but a function is an error
    // thrown to the caller.
    Q_INVOKABLE QJSValue withInteractionRecordingBlocked(QJSValue function);

    void setAudioCapturePermissionForTesting(PermissionStatus status);

    // A new outputs controller and virtual camera of their own, owned by the
    // calling script, for QML tests that drive the root window's commands
    // without a session.
    Q_INVOKABLE QObject* createOutputsControllerForTesting() const;
    Q_INVOKABLE QObject* createVirtualCameraForTesting() const;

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
    void openVideoSettingsDialog(QObject* cameraLayer, QString initialTab);
    void openDuplicatorSourcePickerDialog(QObject* duplicator, QVariantMap props);
    void openCreateOutputDialog(QVariantMap props);
    void openOrvo2OrvoInviteDialog(QString roomId);
    void openOutputContextMenu(QObject* output, QVariantMap props);
    void toggleEncoderView();
    void openSessionBackupDialog();
    void openSessionImportDialog();
    void openSessionExportDialog();
    void saveUserSessionBackup();
    void importOBSSession();
    void showInstantReplay();
    void dismissInstantReplay();
    void openRatingPopup();
    void revealSceneInListView(QObject* scene, QVariantMap props);
    void revealSceneObject(QObject* layer, QVariantMap options);

private:
    AppAPI();

    // Linux has no microphone permission: capture is always allowed.
    PermissionStatus m_audioCapturePermission = PermissionStatus::Granted;
    bool m_screenCapturePermission = true;
};

} // namespace Orvo
