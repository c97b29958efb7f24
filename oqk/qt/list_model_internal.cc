// Copyright Orvo Studio authors.
#include "oqk/qt/list_model_internal.h"

#include <cmath>
#include <limits>

#include <QtCore/QObject>
#include <QtQml/QQmlEngine>

#include "base/logging.h"
#include "oqk/qt/qml_utils.h"

namespace oqk::internal {

base::expected<int, QString> JSValueToIndex(const QJSValue& value, int size) {
  if (!value.isNumber()) {
    // The text names "remove" for every operation; callers match on it.
    return base::unexpected(
        QStringLiteral(" Expected remove to receive an index specifying a numeric value, but got: ") +
        value.toString());
  }
  const double number = std::trunc(value.toNumber());
  // Compared as a double: ECMAScript's ToInt32 would wrap 2^32 round to 0 and
  // NaN to 0, both valid rows of any non-empty list.
  if (!std::isfinite(number) || number < 0 || number >= size) {
    const QString shown =
        std::isfinite(number) && std::abs(number) <= std::numeric_limits<int>::max()
            ? QString::number(static_cast<int>(number))
            : value.toString();
    return base::unexpected(QStringLiteral("Expected list index %1 to be in range [0, %2)")
                                .arg(shown)
                                .arg(size));
  }
  return static_cast<int>(number);
}

base::expected<QObject*, QString> JSValueToQObject(const QJSValue& value) {
  if (value.isQObject() && value.toQObject())
    return value.toQObject();
  return base::unexpected(QStringLiteral("Expected to receive a QObject*, but got: ") +
                          value.toString());
}

void ThrowOrLogError(const QString& message, QQmlEngine* engine) {
  if (engine) {
    ThrowQmlErrorWithMessage(message, engine);
    return;
  }
  LOG(ERROR) << message.toStdString();
}

void destroyItem(QObject* item) {
  cleanup_listview_delegates();
  item->deleteLater();
}

}  // namespace oqk::internal
