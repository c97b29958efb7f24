// Copyright Orvo Studio authors.
#include "Model/AppAPI.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include "App.h"
#include "LogUtils.h"
#include "Model/OutputsController.h"
#include "Render/VirtualCamera.h"
#include "Session.h"
#include "UserActions.h"
#include "base/command_line.h"
#include "base/strings/string_number_conversions.h"
#include "oqk/qt/qml_utils.h"

namespace Orvo {

// static
AppAPI* AppAPI::Get()
{
    // Never deleted: QML and native code may hold it until the process ends.
    static AppAPI* const instance = new AppAPI();
    return instance;
}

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
}

AppAPI::~AppAPI() = default;

bool AppAPI::isOfficialBuild() const
{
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

QString AppAPI::versionString() const { return GetFullVersionString(); }

bool AppAPI::hasSession() const { return Session::HasInstance(); }

QQuickWindow* AppAPI::mainWindow() const
{
    if (!App::hasInstance())
        return nullptr;
    return App::Get()->rootWindow();
}

QJSValue AppAPI::withInteractionRecordingBlocked(QJSValue function)
{
    if (!function.isCallable()) {
        oqk::ThrowQmlErrorWithMessage(
            QStringLiteral("withInteractionRecordingBlocked needs a function"), qmlEngine(this));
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

QObject* AppAPI::createOutputsControllerForTesting() const
{
    // Parentless: the engine takes ownership of what an invokable returns.
    return new OutputsController();
}

QObject* AppAPI::createVirtualCameraForTesting() const
{
    return new VirtualCamera();
}

} // namespace Orvo
