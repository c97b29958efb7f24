// Copyright Orvo Studio authors.
#pragma once

// A non-owning reference to an object of class T by identifier. It holds only
// the identifier and resolves it on every get(): null while the identifier is
// empty or unregistered (the object was destroyed or handed to DestroySoon),
// or when it belongs to an object of another class. So it can be kept across
// the deletion and re-creation of its target, as undo commands do.
//
//   ObjectIDPtr<SceneObject> layer(layerId);
//   if (SceneObject* target = layer.get()) ... else notifyStackCorruption();
//
// Threading: main thread only.

#include <QtCore/QDebug>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "Core/ObjectID.h"
#include "base/unguessable_token.h"

namespace Orvo {

template <typename T> class ObjectIDPtr
{
public:
    ObjectIDPtr() = default;
    explicit ObjectIDPtr(const base::UnguessableToken& id)
        : m_id(id)
    {
    }

    const base::UnguessableToken& id() const { return m_id; }
    T* get() const { return qobject_cast<T*>(internal::LookupObjectIDImpl(m_id)); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const ObjectIDPtr& other) const { return m_id == other.m_id; }

private:
    base::UnguessableToken m_id;
};

template <typename T> QDebug operator<<(QDebug debug, const ObjectIDPtr<T>& pointer)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ObjectIDPtr(id: "
                              << QString::fromStdString(ObjectIDToDebugString(pointer.id())) << ")";
    return debug;
}

} // namespace Orvo
