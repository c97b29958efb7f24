// Copyright Orvo Studio authors.
#pragma once

// The interface of objects that carry a process-wide identifier (model
// objects, effects). Reached from a QObject with qobject_cast.
//
// id() answers the object's identifier, making and registering one on the
// first request, so that ObjectIDPtr and LookupObjectIDImpl find the object
// by it afterwards. detachIdsForDestroySoon() is how DestroySoonHelper
// withdraws the identifiers of a subtree without knowing the kinds of object
// in it.

#include <QtCore/QObject>

#include "base/unguessable_token.h"

namespace Orvo {

class IdentifiedObject
{
public:
    virtual ~IdentifiedObject();
    virtual base::UnguessableToken id() const = 0;

    // Withdraws the identifiers this object answers for, so none of them
    // resolves from now on. `isRoot` is true for the object DestroySoon was
    // given, false for the descendants that go with it.
    virtual void detachIdsForDestroySoon(bool isRoot) = 0;
};

} // namespace Orvo

#define OrvoIdentifiedObject_iid "studio.orvo.IdentifiedObject"
Q_DECLARE_INTERFACE(Orvo::IdentifiedObject, OrvoIdentifiedObject_iid)
