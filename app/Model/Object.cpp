// Copyright Orvo Studio authors.
#include "Model/Object.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>

#include "Core/DestroySoonHelper.h"
#include "Core/ObjectID.h"
#include "base/check.h"

namespace Orvo {

Object::Object(base::UnguessableToken id, QObject* parent)
    : QObject(parent)
    , ObjectIDFactory<Object>(this)
{
    connect(this, &QObject::objectNameChanged, this, &Object::nameChanged);
    if (!id.is_empty())
        RestoreID(id);
}

Object::~Object() = default;

base::UnguessableToken Object::id() const
{
    CHECK(!m_destroySoonCalled) << "Attempting to rebind an ID on a destroyed object "
                                << objectName().toStdString();
    return GetID();
}

QString Object::idString() const { return QString::fromStdString(ObjectIDToDebugString(id())); }

// static
Object* Object::GetObjectWithId(const base::UnguessableToken& id) { return LookupByID(id); }

void Object::destroySoon() { DestroySoonHelper::DestroySoon(this); }

void Object::detachIdsForDestroySoon(bool isRoot)
{
    if (isRoot)
        m_destroySoonCalled = true;
    onDetachIdRequired();
}

void Object::onDetachIdRequired() { DetachID(); }

bool Object::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete) {
        QString debugText;
        QDebug(&debugText) << this;
        CHECK(m_destroySoonCalled)
            << "Object::destroySoon() was not called before deferred delete. "
            << debugText.toStdString();
    }
    return QObject::event(event);
}

} // namespace Orvo
