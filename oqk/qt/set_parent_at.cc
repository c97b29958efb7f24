// Copyright Orvo Studio authors.
#include "oqk/qt/set_parent_at.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/private/qobject_p.h>

#include "base/check.h"

namespace oqk {

void SetParentAt(QObject* object, QObject* parent, int index) {
  CHECK(object);
  if (!parent) {
    object->setParent(nullptr);
    return;
  }
  for (const QObject* ancestor = parent; ancestor; ancestor = ancestor->parent())
    CHECK(ancestor != object) << "setParent would result in circular heirarchy.";

  QObjectPrivate* const d = QObjectPrivate::get(object);
  QObjectPrivate* const parent_d = QObjectPrivate::get(parent);

  const int children = static_cast<int>(parent_d->children.size()) -
                       (parent_d->children.contains(object) ? 1 : 0);
  const int target =
      index >= 0 ? std::min(index, children) : std::max(children + index + 1, 0);

  CHECK(d->threadData.loadRelaxed() == parent_d->threadData.loadRelaxed())
      << "Cannot set parent, new parent is in a different thread";

  QObject* const old_parent = d->parent;
  d->parent = parent;

  bool send_child_removed = false;
  if (old_parent) {
    QObjectPrivate* const old_d = QObjectPrivate::get(old_parent);
    const bool deleted_by_old_parent = old_d->isDeletingChildren && d->wasDeleted &&
                                       old_d->currentChildBeingDeleted == object;
    if (!deleted_by_old_parent) {
      const qsizetype old_index = old_d->children.indexOf(object);
      if (old_index >= 0) {
        if (old_d->isDeletingChildren) {
          // The old parent walks its list while deleting: keep the slots.
          old_d->children[old_index] = nullptr;
        } else if (old_parent == parent && old_index == target) {
          return;
        } else {
          old_d->children.removeAt(old_index);
          send_child_removed = d->sendChildEvents && old_d->receiveChildEvents;
        }
      }
    }
  }

  parent_d->children.insert(target, object);

  if (!d->sendChildEvents)
    return;
  if (send_child_removed) {
    QChildEvent removed(QEvent::ChildRemoved, object);
    QCoreApplication::sendEvent(old_parent, &removed);
  }
  if (!d->isWidget && parent_d->receiveChildEvents) {
    QChildEvent added(QEvent::ChildAdded, object);
    QCoreApplication::sendEvent(parent, &added);
  }
}

}  // namespace oqk
