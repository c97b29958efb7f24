// Copyright Orvo Studio authors.
#include "QObjectUtils.h"

#include "base/check.h"
#include "oqk/qt/set_parent_at.h"

QObjectUtils::QObjectUtils(QObject* parent)
    : QObject(parent)
{
}

// static
void QObjectUtils::SetParent(QObject* object, QObject* parent, int index)
{
    oqk::SetParentAt(object, parent, index);
}

void QObjectUtils::dumpObjectInfo(QObject* object) const
{
    if (object)
        object->dumpObjectInfo();
}

void QObjectUtils::dumpObjectTree(QObject* object) const
{
    if (object)
        object->dumpObjectTree();
}

QObject* QObjectUtils::parent(QObject* object) const { return object ? object->parent() : nullptr; }

void QObjectUtils::setParent(QObject* object, QObject* parent) const
{
    CHECK(object);
    if (!parent) {
        object->setParent(nullptr);
        return;
    }
    SetParent(object, parent, -1);
}

void QObjectUtils::setParent(QObject* object, QObject* parent, int index) const
{
    SetParent(object, parent, index);
}

void QObjectUtils::deleteLater(QObject* object) const
{
    if (!object)
        return;
    // Model objects refuse Qt's plain deferred deletion: their identifiers
    // must be withdrawn first, which destroySoon() does.
    if (object->inherits("Orvo::Object")) {
        QMetaObject::invokeMethod(object, "destroySoon", Qt::DirectConnection);
        return;
    }
    object->deleteLater();
}
