// Copyright Orvo Studio authors.
#include "oqk/qt/qml_utils.h"

#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include "base/logging.h"

namespace oqk {

void ensureQmlEngineOwned(QObject* object) {
  if (object)
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

void ThrowQmlErrorWithMessage(const QString& message, QQmlEngine* engine) {
  if (engine) {
    engine->throwError(message);
    return;
  }
  LOG(WARNING) << "A QML error was thrown, but no QmlEngine was present on the object."
               << message.toStdString();
}

void cleanup_listview_delegates() {
  // Only a GUI application has windows; a core application (tools, tests of
  // non-visual code) has nothing to polish.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  const QWindowList windows = QGuiApplication::topLevelWindows();
  for (QWindow* window : windows) {
    if (auto* quick_window = qobject_cast<QQuickWindow*>(window))
      QQuickWindowPrivate::get(quick_window)->polishItems();
  }
}

}  // namespace oqk
