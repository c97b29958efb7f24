// Copyright Orvo Studio authors.
#include "oqk/qt/weak_qptr.h"

#include <QtCore/private/qobject_p.h>

namespace oqk::internal {

bool IsValid(const QObject* object) {
  if (!object)
    return false;
  const QObjectPrivate* d = QObjectPrivate::get(object);
  return !d->wasDeleted && !d->deleteLaterCalled;
}

}  // namespace oqk::internal
