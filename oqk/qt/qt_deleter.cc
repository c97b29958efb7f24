// Copyright Orvo Studio authors.
#include "oqk/qt/qt_deleter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>

#include "base/logging.h"

namespace oqk::internal {

void QtDeleter::operator()(QObject* object) const {
  if (!object)
    return;
  if (qobject_cast<QCoreApplication*>(object)) {
    LOG(WARNING) << "Looks like you're using scoped_qptr on an instance of QCoreApplication / "
                    "QGuiApplication. Use unique_ptr instead.";
    delete object;
    return;
  }
  if (auto* window = qobject_cast<QWindow*>(object)) {
    VLOG(4) << "deleting window: " << object->metaObject()->className();
    // A child window deleted later would still be drawn into its parent for
    // the rest of this turn.
    window->setParent(nullptr);
    window->deleteLater();
    return;
  }
  VLOG(4) << "deleting " << object->metaObject()->className();
  object->deleteLater();
}

}  // namespace oqk::internal
