// Copyright Orvo Studio authors.
#pragma once

// One layer of a scene, made by a layer kind of a plug-in.
//
// Identity and name only: no kinds, geometry or stored form yet.
//
// Threading: main thread only.
// Ownership: owned by its scene's layer tree (or by whoever holds it outside
// one).

#include "Model/Object.h"

namespace Orvo {

class SceneObject : public Object
{
    Q_OBJECT

public:
    explicit SceneObject(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~SceneObject() override;
};

} // namespace Orvo
