// Copyright Orvo Studio authors.
#pragma once

// The base of the visual effects of layers and transitions. It carries its
// identifier in an ObjectIDFactory holder; DestroySoonHelper::DestroySoon
// withdraws it when the effect or an ancestor is destroyed soon.
//
// Identity only: no kinds, state records, stored form or errors yet.
//
// Threading: main thread only.

#include <QtCore/QObject>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectIDFactory.h"
#include "base/unguessable_token.h"

namespace Orvo {

class Effect : public QObject, public IdentifiedObject, public ObjectIDFactory<Effect>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)

public:
    // With a non-empty `id` (restored from stored data) the effect is
    // registered under it at once.
    explicit Effect(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~Effect() override;

    base::UnguessableToken id() const override { return GetID(); }
    void detachIdsForDestroySoon(bool) override { DetachID(); }
};

} // namespace Orvo
