// Copyright Orvo Studio authors.
#include "oqk/qt/qobject_tree_model.h"

#include <QtCore/QChildEvent>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QEvent>

#include "base/check.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/set_parent_at.h"
#include "oqk/qt/weak_qptr.h"

namespace oqk {

namespace {

std::string DebugText(const QObject* object) {
  QString text;
  QDebug(&text) << object;
  return text.toStdString();
}

}  // namespace

QObjectTreeModel::QObjectTreeModel(QObject* object, QObject* parent)
    : QAbstractItemModel(parent) {
  if (object) {
    root_ = object;
  } else {
    root_ = new QObject(this);
    root_->setObjectName(QStringLiteral("Root"));
  }
  populate(root_);
}

QObjectTreeModel::QObjectTreeModel(QObject* parent) : QObjectTreeModel(nullptr, parent) {}

QObjectTreeModel::~QObjectTreeModel() {
  // The mirrored objects outlive the maps: cut their way back into this
  // object now, before the base destructors run (an object destroyed by
  // them, such as our own "Root", must not call a half-destroyed model).
  for (auto it = m_childParentMap.cbegin(); it != m_childParentMap.cend(); ++it)
    disconnectObject(it.key());
}

QObject* QObjectTreeModel::root() const {
  return root_;
}

QModelIndex QObjectTreeModel::indexOf(QObject* object) const {
  if (!object)
    return QModelIndex();
  const auto it = m_childParentMap.constFind(object);
  if (it == m_childParentMap.cend())
    return QModelIndex();
  QObject* const parentObject = it.value();
  if (!parentObject && object != root_)
    return QModelIndex();
  const int row = static_cast<int>(childrenOf(parentObject).indexOf(object));
  if (row < 0)
    return QModelIndex();
  return createIndex(row, 0, object);
}

QList<QObject*> QObjectTreeModel::TakeRows(int row, int count, const QModelIndex& parent) {
  if (count < 0) {
    qWarning().noquote() << QStringLiteral("TakeRows does not support negative counts (count = ") +
                                QString::number(count) + QLatin1Char(')');
    return {};
  }
  if (row < 0) {
    qWarning().noquote()
        << QStringLiteral(
               "QObjectTreeModel::TakeRows does not support negative row values (row = ") +
               QString::number(row) + QLatin1Char(')');
    return {};
  }
  if (count == 0)
    return {};
  if (!parent.isValid()) {
    qWarning(
        "QObjectTreeModel::TakeRows does not support an invalid parent index. Removing the root "
        "object is prohibited.");
    return {};
  }
  QObject* const parentObject = static_cast<QObject*>(parent.internalPointer());
  {
    const QList<QObject*>& siblings = childrenOf(parentObject);
    CHECK(row + count <= siblings.size());
  }

  QList<QObject*> taken;
  beginRemoveRows(parent, row, row + count - 1);
  for (int i = 0; i < count; ++i) {
    QObject* const child = m_parentChildrenMap[parentObject].takeAt(row);
    removeAndDisconnectSubtree(child);
    CHECK(!m_childParentMap.contains(child));
    // The ChildRemoved this sends finds the child no longer mirrored.
    child->setParent(nullptr);
    taken.append(child);
  }
  endRemoveRows();
  cleanup_listview_delegates();
  return taken;
}

QList<QObject*> QObjectTreeModel::TakeAllRows(const QModelIndex& parent) {
  const QModelIndex from = parent.isValid() ? parent : indexOf(root_);
  return TakeRows(0, rowCount(from), from);
}

bool QObjectTreeModel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DeferredDelete: {
      QObject* const object = watched;
      if (object != root_) {
        CHECK(object->parent()) << DebugText(object) << " has no parent.";
        CHECK(object->parent()->children().contains(object));
      }
      handleDeferredDeleteEvent(object);
      break;
    }
    case QEvent::ChildRemoved:
      handleChildRemovedEvent(static_cast<QChildEvent*>(event)->child());
      break;
    case QEvent::ChildAdded: {
      QObject* const child = static_cast<QChildEvent*>(event)->child();
      CHECK(child);
      // An object already on its way out is never shown.
      if (internal::IsValid(child))
        handleChildAddedEvent(child);
      break;
    }
    default:
      break;
  }
  return false;
}

QModelIndex QObjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
  QObject* const parentObject = static_cast<QObject*>(parent.internalPointer());
  if (!parent.isValid())
    CHECK(parentObject == nullptr);
  const QList<QObject*>& children = childrenOf(parentObject);
  if (row < 0 || column < 0 || row >= children.size() || column >= columnCount(parent))
    return QModelIndex();
  return createIndex(row, column, children[row]);
}

QModelIndex QObjectTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid())
    return QModelIndex();
  QObject* const object = static_cast<QObject*>(child.internalPointer());
  const auto it = m_childParentMap.constFind(object);
  // An index kept past the removal of its row.
  CHECK(it != m_childParentMap.cend()) << "missing key: object is not mirrored";
  return indexOf(it.value());
}

int QObjectTreeModel::rowCount(const QModelIndex& parent) const {
  QObject* const parentObject = static_cast<QObject*>(parent.internalPointer());
  if (!parent.isValid())
    CHECK(parentObject == nullptr);
  return static_cast<int>(childrenOf(parentObject).size());
}

int QObjectTreeModel::columnCount(const QModelIndex& /*parent*/) const {
  return 1;
}

QVariant QObjectTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return QVariant();
  QObject* const object = static_cast<QObject*>(index.internalPointer());
  switch (role) {
    case Qt::DisplayRole:
      return object->objectName();
    case kObjectRole:
      return QVariant::fromValue(object);
    default:
      return QVariant();
  }
}

QMap<int, QVariant> QObjectTreeModel::itemData(const QModelIndex& index) const {
  return QAbstractItemModel::itemData(index);
}

bool QObjectTreeModel::insertRows(int /*row*/, int /*count*/, const QModelIndex& /*parent*/) {
  return false;
}

bool QObjectTreeModel::insertColumns(int /*column*/,
                                     int /*count*/,
                                     const QModelIndex& /*parent*/) {
  return false;
}

bool QObjectTreeModel::removeRows(int /*row*/, int /*count*/, const QModelIndex& /*parent*/) {
  return false;
}

bool QObjectTreeModel::moveRows(const QModelIndex& sourceParent,
                                int sourceRow,
                                int count,
                                const QModelIndex& destinationParent,
                                int destinationRow) {
  // Moves arrive from QML and through proxies that compute rows; arguments
  // that name no move are refused rather than trusted.
  if (count != 1 || !sourceParent.isValid() || !destinationParent.isValid() || sourceRow < 0 ||
      destinationRow < 0 || sourceRow > rowCount(sourceParent) ||
      destinationRow > rowCount(destinationParent)) {
    qWarning().nospace() << "QObjectTreeModel::moveRows moves one row between valid parents "
                            "within their rows, not "
                         << count << " row(s) from row " << sourceRow << " to row "
                         << destinationRow;
    return false;
  }
  const QModelIndex child = index(sourceRow, 0, sourceParent);
  if (!child.isValid())
    return false;
  QObject* const object = static_cast<QObject*>(child.internalPointer());
  QObject* const newParent = static_cast<QObject*>(destinationParent.internalPointer());
  for (const QObject* ancestor = newParent; ancestor; ancestor = ancestor->parent()) {
    if (ancestor == object) {
      qWarning("QObjectTreeModel::moveRows cannot move an object below itself");
      return false;
    }
  }

  const bool same_parent = newParent == static_cast<QObject*>(sourceParent.internalPointer());
  const int target = same_parent && sourceRow < destinationRow ? destinationRow - 1 : destinationRow;

  // Rows count mirrored children only; the QObject children list can also
  // hold children on their way out. Translate the row into a position in that
  // list: before the mirrored sibling that should follow the object.
  QList<QObject*> siblings = childrenOf(newParent);
  siblings.removeOne(object);
  QObjectList qt_children = newParent->children();
  const qsizetype current = same_parent ? qt_children.indexOf(object) : -1;
  qt_children.removeOne(object);
  const int position = target < siblings.size()
                           ? static_cast<int>(qt_children.indexOf(siblings[target]))
                           : static_cast<int>(qt_children.size());
  if (same_parent && current == position)
    return false;

  SetParentAt(object, newParent, position);
  return true;
}

QHash<int, QByteArray> QObjectTreeModel::roleNames() const {
  static const QHash<int, QByteArray> names = [this] {
    QHash<int, QByteArray> defaults = QAbstractItemModel::roleNames();
    defaults.insert(kObjectRole, QByteArrayLiteral("object"));
    return defaults;
  }();
  return names;
}

void QObjectTreeModel::handleObjectDestroyed(QObject* object) {
  // Deferred deletions were handled before the object got here. This is an
  // object deleted at once: it announces its destruction before its children
  // go, so its row and subtree are removed while every object in it is still
  // a QObject; its children and its ChildRemoved then find nothing mirrored.
  if (!isMirrored(object))
    return;
  removeMirroredObject(object);
}

void QObjectTreeModel::handleObjectNameChanged(const QString& /*objectName*/) {
  const QModelIndex index = indexOf(sender());
  if (index.isValid())
    emit dataChanged(index, index, {Qt::DisplayRole});
}

void QObjectTreeModel::populate(QObject* object) {
  CHECK(object);
  QObject* parentObject = nullptr;
  if (object != root_) {
    parentObject = object->parent();
    CHECK(parentObject);
  }
  connectObject(object);
  m_childParentMap.insert(object, parentObject);
  m_parentChildrenMap[parentObject].append(object);
  m_parentChildrenMap.insert(object, {});
  const QObjectList children = object->children();
  for (QObject* child : children) {
    // Null slots exist only while a parent deletes its children.
    if (child)
      populate(child);
  }
}

void QObjectTreeModel::connectObject(QObject* object) {
  object->installEventFilter(this);
  connect(object, &QObject::destroyed, this, &QObjectTreeModel::handleObjectDestroyed,
          Qt::DirectConnection);
  connect(object, &QObject::objectNameChanged, this, &QObjectTreeModel::handleObjectNameChanged,
          Qt::DirectConnection);
}

void QObjectTreeModel::disconnectObject(QObject* object) {
  CHECK(object);
  object->removeEventFilter(this);
  disconnect(object, nullptr, this, nullptr);
}

void QObjectTreeModel::handleChildAddedEvent(QObject* child) {
  // A child moved inside the tree was already moved by the ChildRemoved of
  // its old parent.
  if (isMirrored(child))
    return;
  QObject* const parent = child->parent();
  CHECK(parent);
  if (parent->children().constLast() == child)
    appendChildObjects({child});
  else
    insertChildObjects({child}, mirroredPosition(parent, child));
}

void QObjectTreeModel::handleChildRemovedEvent(QObject* child) {
  if (!isMirrored(child) || child == root_)
    return;
  QObject* const oldParent = m_childParentMap.value(child);
  const int oldIndex = static_cast<int>(childrenOf(oldParent).indexOf(child));
  QObject* const newParent = child->parent();

  if (newParent != oldParent && isMirrored(newParent)) {
    // Re-parented inside the tree with the new parent already in place.
    const int newIndex = mirroredPosition(newParent, child);
    const bool moving = beginMoveRows(indexOf(oldParent), oldIndex, oldIndex, indexOf(newParent),
                                      newIndex);
    // Between different parents Qt refuses only a move below the moved row.
    CHECK(moving);
    QList<QObject*>& oldSiblings = m_parentChildrenMap[oldParent];
    CHECK(oldSiblings.removeOne(child));
    m_parentChildrenMap[newParent].insert(newIndex, child);
    m_childParentMap.insert(child, newParent);
    endMoveRows();
    return;
  }

  if (newParent == oldParent && oldParent->children().contains(child)) {
    // Reordered among its siblings.
    const int newIndex = mirroredPosition(oldParent, child);
    if (newIndex == oldIndex)
      return;  // It only passed children that are not mirrored.
    const QModelIndex parentIndex = indexOf(oldParent);
    const bool moving = beginMoveRows(parentIndex, oldIndex, oldIndex, parentIndex,
                                      oldIndex < newIndex ? newIndex + 1 : newIndex);
    CHECK(moving);
    m_parentChildrenMap[oldParent].move(oldIndex, newIndex);
    endMoveRows();
    return;
  }

  // Left the tree: an ordinary setParent() (which tells the old parent
  // first), or a move to a parent outside the tree.
  CHECK(oldIndex >= 0);
  beginRemoveRows(indexOf(oldParent), oldIndex, oldIndex);
  m_parentChildrenMap[oldParent].removeAt(oldIndex);
  removeAndDisconnectSubtree(child);
  endRemoveRows();
}

void QObjectTreeModel::handleDeferredDeleteEvent(QObject* object) {
  const auto it = m_childParentMap.constFind(object);
  CHECK(it != m_childParentMap.end());
  QObject* const parentObject = it.value();
  const int oldChildRow = static_cast<int>(childrenOf(parentObject).indexOf(object));
  CHECK(oldChildRow >= 0);
  beginRemoveRows(indexOf(parentObject), oldChildRow, oldChildRow);
  m_parentChildrenMap[parentObject].removeAt(oldChildRow);
  removeAndDisconnectSubtree(object);
  if (object == root_)
    root_ = nullptr;  // Rather than a pointer that is about to dangle.
  endRemoveRows();
  // Views drop the delegates of the removed rows while polishing and delete
  // them later; deliver those deletions now, so that no delegate bound to the
  // object outlives it.
  cleanup_listview_delegates();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QObjectTreeModel::appendChildObjects(const QList<QObject*>& children) {
  if (children.isEmpty())
    return;
  QObject* const parent = children.constFirst()->parent();
  CHECK(parent);
  const QModelIndex parentIndex = indexOf(parent);
  CHECK(parentIndex.isValid());
  for (QObject* child : children) {
    CHECK(child);
    CHECK(child->parent() == parent);
    CHECK(!indexOf(child).isValid());
  }
  const int first = static_cast<int>(childrenOf(parent).size());
  beginInsertRows(parentIndex, first, first + static_cast<int>(children.size()) - 1);
  for (QObject* child : children) {
    connectObject(child);
    m_parentChildrenMap[parent].append(child);
    m_childParentMap.insert(child, parent);
    m_parentChildrenMap.insert(child, {});
  }
  endInsertRows();
  appendGrandchildren(children);
}

void QObjectTreeModel::insertChildObjects(const QList<QObject*>& children, int row) {
  if (children.isEmpty())
    return;
  QObject* const parent = children.constFirst()->parent();
  CHECK(parent);
  const QModelIndex parentIndex = indexOf(parent);
  CHECK(parentIndex.isValid());
  for (QObject* child : children) {
    CHECK(child);
    CHECK(child->parent() == parent);
    CHECK(!indexOf(child).isValid());
  }
  CHECK(row >= 0 && row <= childrenOf(parent).size());
  beginInsertRows(parentIndex, row, row + static_cast<int>(children.size()) - 1);
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    QObject* const child = *it;
    connectObject(child);
    m_parentChildrenMap[parent].insert(row, child);
    m_childParentMap.insert(child, parent);
    m_parentChildrenMap.insert(child, {});
  }
  endInsertRows();
  appendGrandchildren(children);
}

void QObjectTreeModel::appendGrandchildren(const QList<QObject*>& children) {
  for (QObject* child : children) {
    QList<QObject*> grandchildren;
    for (QObject* grandchild : child->children()) {
      if (grandchild)
        grandchildren.append(grandchild);
    }
    appendChildObjects(grandchildren);
  }
}

void QObjectTreeModel::removeAndDisconnectSubtree(QObject* object) {
  CHECK(object);
  disconnectObject(object);
  const QList<QObject*> children = m_parentChildrenMap.value(object);
  for (QObject* child : children)
    removeAndDisconnectSubtree(child);
  m_childParentMap.remove(object);
  m_parentChildrenMap.remove(object);
}

void QObjectTreeModel::removeMirroredObject(QObject* object) {
  QObject* const parentObject = m_childParentMap.value(object);
  const int row = static_cast<int>(childrenOf(parentObject).indexOf(object));
  CHECK(row >= 0);
  beginRemoveRows(indexOf(parentObject), row, row);
  m_parentChildrenMap[parentObject].removeAt(row);
  removeAndDisconnectSubtree(object);
  if (object == root_)
    root_ = nullptr;
  endRemoveRows();
}

int QObjectTreeModel::mirroredPosition(QObject* parent, QObject* child) const {
  int position = 0;
  for (const QObject* sibling : parent->children()) {
    if (sibling == child)
      break;
    if (sibling && m_childParentMap.value(const_cast<QObject*>(sibling)) == parent)
      ++position;
  }
  return position;
}

bool QObjectTreeModel::isMirrored(const QObject* object) const {
  return object && m_childParentMap.contains(const_cast<QObject*>(object));
}

const QList<QObject*>& QObjectTreeModel::childrenOf(QObject* object) const {
  const auto it = m_parentChildrenMap.constFind(object);
  // An index or object kept past the removal of its row.
  CHECK(it != m_parentChildrenMap.cend()) << "missing key: object is not mirrored";
  return it.value();
}

}  // namespace oqk
