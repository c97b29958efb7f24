// Copyright Orvo Studio authors.
#pragma once

// One layer of a scene, made by a layer kind of a plug-in: an item with the
// layer's geometry, effects and children (groups).
//
// Layers do not record their kind yet, so they are stored and restored as
// items and every stored child is kept.
//
// Threading: main thread only.
// Ownership: owned by its parent item (or by whoever holds it outside one).

#include "Model/Item.h"

namespace Orvo {

class SceneObject : public Item
{
    Q_OBJECT

public:
    explicit SceneObject(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~SceneObject() override;
};

} // namespace Orvo
