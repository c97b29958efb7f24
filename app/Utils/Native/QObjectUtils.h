// Copyright Orvo Studio authors.
#pragma once

// QObject parent queries and changes for QML, including re-parenting at a
// position among the new parent's children, deferred deletion that respects
// the model objects' own destruction path, and debug dumps.
//
// SetParent is also the native way to move a child to a position among its
// siblings (the QObject tree model moves rows with it): unlike
// QObject::setParent it keeps a given order, and moving a child to the place
// it already has changes nothing and sends no event.
//
// QML singleton QObjectUtils of Orvo.Utils.Native. GUI thread only.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QObjectUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit QObjectUtils(QObject* parent = nullptr);

    // Makes `parent` the parent of `object` and puts `object` at `index` of
    // its children: an index past the end appends, a negative one counts from
    // the end (-1 appends, -2 goes before the last child). A null `parent`
    // detaches. `object` must not be null, and `parent` must neither be
    // `object` nor one of its descendants nor live on another thread
    // (checked: each is a programming error).
    static void SetParent(QObject* object, QObject* parent, int index);

    Q_INVOKABLE void dumpObjectInfo(QObject* object) const;
    Q_INVOKABLE void dumpObjectTree(QObject* object) const;
    Q_INVOKABLE QObject* parent(QObject* object) const;
    Q_INVOKABLE void setParent(QObject* object, QObject* parent) const;
    Q_INVOKABLE void setParent(QObject* object, QObject* parent, int index) const;
    // Model objects go through their destroySoon() (identifiers withdrawn at
    // once); other objects are deleted later by Qt. Null is ignored.
    Q_INVOKABLE void deleteLater(QObject* object) const;
};
