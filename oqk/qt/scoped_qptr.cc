// Copyright Orvo Studio authors.
#include "oqk/qt/scoped_qptr.h"

#include <QtQml/QJSEngine>

#include "absl/strings/str_format.h"

#include "base/check.h"
#include "base/logging.h"

namespace oqk::internal {

void check_not_parented(const QObject* o, const base::Location& location) {
  if (!o)
    return;
  CHECK(!o->QObject::parent()) << absl::StrFormat(
      "Do not use a scoped_qptr with a QObject that is already managed (owned) by a parent. \n"
      "  Error occurred at  %s:%d when creating object of type %s with parent of type %s",
      location.file_name() ? location.file_name() : "unknown", location.line_number(),
      o->metaObject()->className(), o->QObject::parent()->metaObject()->className());
}

void check_wrapping_nullptr(const QObject* o, const base::Location& /*location*/) {
  if (!o)
    LOG(WARNING) << "Warning, attempting to create a null scoped ptr, this is likely a mistake.";
}

void check_not_qmlengine_owned(const QObject* o, const base::Location& location) {
  if (!o)
    return;
  // An object the QML engine owns (JavaScript ownership: created by
  // createObject() without a parent, or returned to QML by an invokable) is
  // deleted by the engine's garbage collector; holding it here would delete it
  // twice.
  CHECK(QJSEngine::objectOwnership(const_cast<QObject*>(o)) != QJSEngine::JavaScriptOwnership)
      << absl::StrFormat(
             "Do not use a scoped_qptr with a QObject that the QML engine owns. \n"
             "  Error occurred at  %s:%d when creating object of type %s",
             location.file_name() ? location.file_name() : "unknown", location.line_number(),
             o->metaObject()->className());
}

}  // namespace oqk::internal
