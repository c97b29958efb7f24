// Copyright Orvo Studio authors.
#include "oqk/qt/qt_log_handler.h"

#include <string>

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include "absl/strings/str_format.h"
#include "base/logging.h"
#include "oqk/qt/log_sanitizer.h"

namespace oqk {

namespace {

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  logging::LogSeverity severity;
  bool accepted;
  switch (type) {
    case QtDebugMsg:
      // Qt's debug output is as chatty as our verbose logs: shown from --v=1.
      severity = -1;
      accepted = VLOG_IS_ON(1);
      break;
    case QtInfoMsg:
      severity = logging::LOGGING_INFO;
      accepted = severity >= logging::GetMinLogLevel();
      break;
    case QtWarningMsg:
      severity = logging::LOGGING_WARNING;
      accepted = severity >= logging::GetMinLogLevel();
      break;
    case QtCriticalMsg:
      severity = logging::LOGGING_ERROR;
      accepted = severity >= logging::GetMinLogLevel();
      break;
    case QtFatalMsg:
      severity = logging::LOGGING_FATAL;
      accepted = true;
      break;
    default:
      return;
  }
  if (!accepted)
    return;
  // Qt and QML text is not ours: a page address with its token, a stream key
  // in a warning about a binding. It goes through the same filter as error
  // reports before it reaches the log, which crash reports carry.
  const std::string line = sanitize_string(absl::StrFormat(
      "%s: %s", context.category ? context.category : "(null)", message.toStdString()));
  logging::LogMessage(context.file ? context.file : "unknown", context.line, severity).stream()
      << line;
}

}  // namespace

void InitQtLogHandler() {
  qInstallMessageHandler(&HandleQtMessage);
}

}  // namespace oqk
