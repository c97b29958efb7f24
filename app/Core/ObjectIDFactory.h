// Copyright Orvo Studio authors.
#pragma once

// The identifier holder as a base of the identified class T (model objects
// and effects), giving T its identifier operations:
//
//   class Effect : public QObject, public IdentifiedObject, public ObjectIDFactory<Effect> {
//   public:
//       Effect() : ObjectIDFactory<Effect>(this) {}
//       base::UnguessableToken id() const override { return GetID(); }
//   };
//
// Threading and ownership as ObjectIDFactoryBase.

#include <QtCore/QObject>

#include "Core/ObjectID.h"
#include "Core/ObjectIDFactoryBase.h"

namespace Orvo {

template <typename T> class ObjectIDFactory : public internal::ObjectIDFactoryBase
{
public:
    explicit ObjectIDFactory(QObject* owner)
        : internal::ObjectIDFactoryBase(owner)
    {
    }

    base::UnguessableToken GetID() const { return GetIDImpl(); }
    void RestoreID(const base::UnguessableToken& id) { RestoreIDImpl(id); }
    base::UnguessableToken DetachID() { return DetachImpl(); }
    bool HasID() const { return HasIDImpl(); }

    // The live T registered under `id`, or null.
    static T* LookupByID(const base::UnguessableToken& id)
    {
        return qobject_cast<T*>(internal::LookupObjectIDImpl(id));
    }
};

} // namespace Orvo
