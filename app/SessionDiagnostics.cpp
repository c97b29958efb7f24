// Copyright Orvo Studio authors.
// The session's diagnostic operations and the start-up script.

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>

#include "App.h"
#include "JSSessionAPI.h"
#include "QmlEngine.h"
#include "Session.h"
#include "UserActions.h"
#include "base/command_line.h"
#include "base/files/file_path.h"

namespace Orvo {

namespace {

constexpr char kExecScriptSwitch[] = "exec-script";

} // namespace

void Session::setDeveloperWarning(const QString& warning)
{
    if (m_developerWarning == warning)
        return;
    m_developerWarning = warning;
    emit developerWarningChanged();
}

void Session::recordInteraction(const QString& name, const QJsonObject& details)
{
    RecordInteraction(name, details);
}

void Session::execScript()
{
    Step("start-up script");
    const base::CommandLine& commandLine = *base::CommandLine::ForCurrentProcess();
    if (!commandLine.HasSwitch(kExecScriptSwitch))
        return;
    // The user's own command line: a trusted local input, run as it stands.
    const QString path =
        QString::fromStdString(commandLine.GetSwitchValuePath(kExecScriptSwitch).value());
    runScriptFile(*App::Get()->qmlEngine(), path);
}

void Session::runScriptFile(QJSEngine& engine, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        qWarning("File doesn't exist");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Cannot read the start-up script:" << file.errorString();
        return;
    }
    QString program = QString::fromUtf8(file.readAll());
    file.close();
    // The engine evaluates the file as one program; a strict-mode directive
    // would forbid the sloppy globals the script API relies on.
    program.remove(QStringLiteral("\"use strict\";"));

    JSSessionAPI* api = new JSSessionAPI(&engine, this);
    engine.globalObject().setProperty(QStringLiteral("session"), engine.newQObject(api));

    QStringList exceptionStackTrace;
    const QJSValue result =
        engine.evaluate(program, QFileInfo(path).fileName(), 0, &exceptionStackTrace);
    qInfo().noquote() << result.toString();
    if (!exceptionStackTrace.isEmpty())
        qInfo().noquote() << exceptionStackTrace.join(QLatin1Char('\n'));
}

QString Session::jsonHistograms(const QString&) const { return {}; }
QString Session::dumpHistograms(const QString&) const { return {}; }
QString Session::dumpUserPrefs() { return {}; }
void Session::submitFeedback(const QString&, const QJsonObject&) {}
QString Session::orvoResourceDir() const { return {}; }

} // namespace Orvo
