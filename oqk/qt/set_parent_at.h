// Copyright Orvo Studio authors.
#ifndef OQK_QT_SET_PARENT_AT_H_
#define OQK_QT_SET_PARENT_AT_H_

class QObject;

namespace oqk {

// Makes `parent` the QObject parent of `object` and puts `object` at position
// `index` of the parent's children list; the native way to move a child to a
// position among its siblings, which QObject::setParent() cannot do.
//
// Position: count is the number of the parent's children without `object`;
// a non-negative `index` is clamped to count, a negative one counts from the
// end (-1 appends, -2 stands before the last child). A null `parent` detaches
// the object with QObject::setParent(nullptr).
//
// Unlike setParent(), the new parent and the children order are in place
// before the old parent hears of the change: ChildRemoved reaches the old
// parent with `object->parent()` already the new parent, then ChildAdded
// reaches the new parent. Observers of the tree (QObjectTreeModel) can thus
// tell a move from a removal. Moving an object to the position it already
// has changes nothing and sends no event.
//
// A null object, a parent that is the object or one of its descendants, and a
// parent in another thread are bugs of the caller and stop the process.
// Threading: the thread that owns both objects.
void SetParentAt(QObject* object, QObject* parent, int index);

}  // namespace oqk

#endif  // OQK_QT_SET_PARENT_AT_H_
