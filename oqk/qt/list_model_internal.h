// Copyright Orvo Studio authors.
#ifndef OQK_QT_LIST_MODEL_INTERNAL_H_
#define OQK_QT_LIST_MODEL_INTERNAL_H_

// Conversions of QML arguments for the list models, with the texts their
// errors are reported with. Main thread.

#include <QtCore/QString>
#include <QtQml/QJSValue>

#include "base/types/expected.h"

class QObject;
class QQmlEngine;

namespace oqk::internal {

// A number i with 0 <= i < `size`, or the error text for anything else.
base::expected<int, QString> JSValueToIndex(const QJSValue& value, int size);

// The QObject a value holds, or the error text when it holds none.
base::expected<QObject*, QString> JSValueToQObject(const QJSValue& value);

// With an engine, throws `message` as a QML error in the calling code;
// without one, writes it as an error-level log line.
void ThrowOrLogError(const QString& message, QQmlEngine* engine);

// Lets views drop delegates bound to `item`, then deletes it on a later turn
// of the event loop.
void destroyItem(QObject* item);

}  // namespace oqk::internal

#endif  // OQK_QT_LIST_MODEL_INTERNAL_H_
