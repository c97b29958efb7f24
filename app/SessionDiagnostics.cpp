// Copyright Orvo Studio authors.
// The session's diagnostic operations and the start-up script.

#include <optional>
#include <string>
#include <utility>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonValue>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQml/QJSValue>

#include "Backend/Integrations/UserInfo.h"
#include "CaptureManagersLogString.h"
#include "JSSessionAPI.h"
#include "Model/UserPrefs.h"
#include "Session.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/values.h"
#include "streamcore/crashpad.h"
#include "streamcore/histogram_dump.h"
#include "streamcore/orvo_paths.h"

namespace Orvo {

namespace {

constexpr char kExecScriptSwitch[] = "exec-script";
// The kit's limit; nothing of ours nests deeper.
constexpr size_t kMaxJsonDepth = 200;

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
    const QString path
        = QString::fromStdString(commandLine.GetSwitchValuePath(kExecScriptSwitch).value());
    CHECK(m_qmlEngine) << "the start-up script needs the application's QML engine";
    runScriptFile(*m_qmlEngine, path);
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
    const QJSValue result
        = engine.evaluate(program, QFileInfo(path).fileName(), 0, &exceptionStackTrace);
    qInfo().noquote() << result.toString();
    if (!exceptionStackTrace.isEmpty())
        qInfo().noquote() << exceptionStackTrace.join(QLatin1Char('\n'));
}

QString Session::jsonHistograms(const QString& nameFilter) const
{
    return QString::fromStdString(streamcore::DumpHistogramsToJSON(nameFilter.toStdString()));
}

QString Session::dumpHistograms(const QString& nameFilter) const
{
    return QString::fromStdString(streamcore::DumpHistogramsAsRichText(nameFilter.toStdString()));
}

QString Session::dumpUserPrefs()
{
    // toDict() has encrypted the secure member already, so the page never
    // shows a secret.
    const std::optional<std::string> json = base::WriteJsonWithOptions(userPrefs()->toDict(),
        base::JSONWriter::OPTIONS_PRETTY_PRINT
            | base::JSONWriter::OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION,
        kMaxJsonDepth);
    return QStringLiteral("<pre>%1</pre>")
        .arg(QString::fromStdString(json.value_or(std::string())));
}

void Session::submitFeedback(const QString& message, const QJsonObject& feedback)
{
    std::string body = message.toStdString() + "\n";
    base::Value::Dict extras;
    // QJsonObject keeps its keys sorted.
    for (auto it = feedback.begin(); it != feedback.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue value = it.value();
        switch (value.type()) {
        case QJsonValue::Double: {
            // A fraction or a number outside int's range becomes 0.
            const int number = value.toInt(0);
            extras.Set(key, number);
            body += "\n" + key + ": " + std::to_string(number);
            break;
        }
        case QJsonValue::Bool:
            extras.Set(key, value.toBool());
            body += "\n" + key + ": " + (value.toBool() ? "true" : "false");
            break;
        case QJsonValue::String: {
            const std::string text = value.toString().toStdString();
            extras.Set(key, text);
            body += "\n" + key + ": " + text;
            break;
        }
        default:
            LOG(ERROR) << "We only support Doubles, Bools, and Strings in feedback.";
            break;
        }
    }

    LOG(INFO) << "Current Histograms:\n" << streamcore::DumpHistogramsAsRawText();
    LOG(INFO) << "Capture managers:\n" << CaptureManagersLogString();

    const QString email = userPrefs()->userInfo()->email();
    streamcore::crashpad::SendUserFeedback(
        email.toStdString(), body, base::Value(std::move(extras)));

    QJsonObject details = feedback;
    details.insert(QStringLiteral("email"), email);
    details.insert(QStringLiteral("message"), message);
    RecordInteraction(u"feedback", details);
}

QString Session::orvoResourceDir() const
{
    // The shipped resources sit at <prefix>/share/orvo-studio beside the
    // framework's <prefix>/lib/orvo-studio; the path service answers only
    // when that folder exists. Its absence is a broken installation, not a
    // fault of ours: the caller gets an empty path.
    base::FilePath resources;
    if (!base::PathService::Get(streamcore::ORVO_DIR_RESOURCES, &resources)) {
        LOG(ERROR) << "The application's resource folder was not found";
        return {};
    }
    return QString::fromStdString(resources.value());
}

} // namespace Orvo
