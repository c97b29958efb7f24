// Copyright Orvo Studio authors.
#include "Model/AppAPI.h"

#include <string>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include "App.h"
#include "CaptureManagersLogString.h"
#include "LogUtils.h"
#include "Model/ItemTreeModel.h"
#include "QmlEngine.h"
#include "Render/ScreenshotGrabber.h"
#include "UserActions.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/metrics/statistics_recorder.h"
#include "base/strings/string_number_conversions.h"
#include "oqk/qt/qml_utils.h"
#include "streamcore/platform.h"

namespace Orvo {

BASE_FEATURE(kGlobalHotkeys, "GlobalHotkeys", base::FEATURE_ENABLED_BY_DEFAULT);

namespace {

// Set once by the constructor; the instance is never deleted.
AppAPI* s_instance = nullptr;

// The current one of the rotated application logs in the data folder.
constexpr char kCurrentLogFileName[] = "OrvoStudio_0.log";

// Paths of the platform come from the command line (--data-path); a process
// without one (a QML test runner) has none to reveal.
bool HasPlatformPaths() { return base::CommandLine::InitializedForCurrentProcess(); }

// The session file: the configuration folder's "default/session.json", or an
// empty path when the configuration folder is unknown.
base::FilePath DefaultSessionFilePath()
{
    if (!HasPlatformPaths())
        return {};
    const base::FilePath folder = streamcore::Platform::GetDocumentPath();
    if (folder.empty())
        return {};
    return folder.Append("default").Append("session.json");
}

// Opens `folder` in the desktop's file browser. Only folders are handed to
// the desktop: opening a file there would start whatever application edits
// it rather than show where it lies.
void OpenFolderInFileBrowser(const base::FilePath& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.value())));
}

} // namespace

// static
AppAPI* AppAPI::Get()
{
    // Never deleted: QML and native code may hold it until the process ends.
    static AppAPI* const instance = new AppAPI();
    return instance;
}

// static
AppAPI* AppAPI::MaybeGetPtr() { return s_instance; }

int AppAPI::maxGroupDepth() const { return ItemTreeModel::MaxGroupDepth(); }

// static
AppAPI* AppAPI::create(QQmlEngine*, QJSEngine*)
{
    AppAPI* api = Get();
    QJSEngine::setObjectOwnership(api, QJSEngine::CppOwnership);
    return api;
}

AppAPI::AppAPI()
    : QObject(nullptr)
{
    s_instance = this;
    // Screenshot files written from now on are announced by this object.
    ScreenshotGrabber::SetSavedObserver(base::BindRepeating(
        [](const QString& path) {
            if (AppAPI* app = AppAPI::MaybeGetPtr())
                emit app->screenshotSaved(path);
        }));
}

AppAPI::~AppAPI() { ScreenshotGrabber::SetSavedObserver({}); }

QString AppAPI::versionString() const
{
    const QJsonObject version = GetVersionInfoObject();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.value(QLatin1String("major")).toInt())
        .arg(version.value(QLatin1String("minor")).toInt())
        .arg(version.value(QLatin1String("build")).toInt())
        .arg(version.value(QLatin1String("patch")).toInt());
}

QString AppAPI::fullVersionString() const { return GetFullVersionString(); }

bool AppAPI::isOfficialBuild() const
{
    if (!base::CommandLine::InitializedForCurrentProcess())
        return true;
    const base::CommandLine* commandLine = base::CommandLine::ForCurrentProcess();
    if (!commandLine->HasSwitch("qml-official-build"))
        return true;
    int value = 0;
    if (!base::StringToInt(commandLine->GetSwitchValueASCII("qml-official-build"), &value))
        return true;
    return value != 0;
}

bool AppAPI::skipLogin() const
{
    // QML tests load the root window in a process that has no command line.
    if (!base::CommandLine::InitializedForCurrentProcess())
        return false;
    return base::CommandLine::ForCurrentProcess()->HasSwitch("skip-login");
}

bool AppAPI::globalHotkeysEnabled() const { return base::FeatureList::IsEnabled(kGlobalHotkeys); }

QJSEngine* AppAPI::scriptEngine() const
{
    if (QJSEngine* engine = qjsEngine(this))
        return engine;
    if (App::hasInstance())
        return App::Get()->qmlEnginePtr();
    return nullptr;
}

void AppAPI::revealSceneObject(QObject* sceneObject, QJSValue props)
{
    if (!sceneObject)
        return;
    if (props.isUndefined()) {
        // Without an engine nobody listens in QML; the listeners then get
        // undefined, as for a request made without props.
        if (QJSEngine* engine = scriptEngine())
            props = engine->newObject();
    }
    if (props.isObject()) {
        for (const char* key : { "select", "switchScene" }) {
            const QString name = QString::fromLatin1(key);
            if (!props.hasProperty(name))
                props.setProperty(name, true);
        }
    }
    emit revealSceneObjects({ sceneObject }, props);
}

void AppAPI::showLogsInSystemBrowser()
{
    std::string histograms;
    base::StatisticsRecorder::WriteGraph(std::string(), &histograms);
    LOG(INFO) << "Current Histograms:\n" << histograms;
    LOG(INFO) << "Capture managers:\n" << CaptureManagersLogString();

    const base::FilePath dataPath
        = HasPlatformPaths() ? streamcore::Platform::GetDataPath() : base::FilePath();
    if (dataPath.empty()) {
        LOG(ERROR) << "Failed to get LocalAppData folder!";
        return;
    }
    LOG(INFO) << "Revealing file in system browser: "
              << dataPath.Append(kCurrentLogFileName).value();
    OpenFolderInFileBrowser(dataPath);
}

void AppAPI::showSessionInSystemBrowser()
{
    const base::FilePath sessionFile = DefaultSessionFilePath();
    if (sessionFile.empty()) {
        LOG(ERROR) << "Failed to get documents path for session file.";
        return;
    }
    LOG(INFO) << "Revealing session file in system browser: " << sessionFile.value();
    const base::FilePath folder = sessionFile.DirName();
    if (!QFileInfo(QString::fromStdString(folder.value())).isDir()) {
        LOG(ERROR) << "Session directory does not exist: " << folder.value();
        return;
    }
    // The file, where it exists, lies in this folder; either way the folder
    // is what the file browser shows.
    OpenFolderInFileBrowser(folder);
}

QQuickWindow* AppAPI::mainWindow() const
{
    if (!App::hasInstance())
        return nullptr;
    return App::Get()->rootWindow();
}

void AppAPI::crashBrowserBackendForTesting()
{
    LOG(WARNING) << "No browser service is running: there is no browser host to crash.";
}

QJSValue AppAPI::withInteractionRecordingBlocked(QJSValue function)
{
    if (!function.isCallable()) {
        oqk::ThrowQmlErrorWithMessage(QStringLiteral("withInteractionRecordingBlocked needs a function"),
            qobject_cast<QQmlEngine*>(scriptEngine()));
        return QJSValue();
    }
    ScopedBlockInteractionRecording block;
    return function.call();
}

void AppAPI::setAudioCapturePermissionForTesting(PermissionStatus status)
{
    if (m_audioCapturePermission == status)
        return;
    m_audioCapturePermission = status;
    emit audioCapturePermissionChanged();
}

} // namespace Orvo
