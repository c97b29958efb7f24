// Copyright Orvo Studio authors.
#pragma once

// An identified object for the undo and identifier layer's own tests, as the
// model's objects and effects are one: an identifier holder behind
// IdentifiedObject, restored from `id` when one is given. It counts how
// DestroySoonHelper detaches it.
//
// Threading: main thread only.

#include <QtCore/QObject>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectIDFactory.h"
#include "base/unguessable_token.h"

namespace Orvo {

class TestIdentifiedObject : public QObject,
                             public IdentifiedObject,
                             public ObjectIDFactory<TestIdentifiedObject>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)

public:
    explicit TestIdentifiedObject(base::UnguessableToken id = {}, QObject* parent = nullptr)
        : QObject(parent)
        , ObjectIDFactory<TestIdentifiedObject>(this)
    {
        if (!id.is_empty())
            RestoreID(id);
    }

    base::UnguessableToken id() const override { return GetID(); }
    void detachIdsForDestroySoon(bool isRoot) override
    {
        ++detaches;
        if (isRoot)
            ++rootDetaches;
        DetachID();
    }

    int detaches = 0;
    int rootDetaches = 0;
};

} // namespace Orvo
