// Copyright Orvo Studio authors.
#include "Model/SceneObject.h"

namespace Orvo {

SceneObject::SceneObject(base::UnguessableToken id, QObject* parent)
    : Item(id, parent)
{
}

SceneObject::~SceneObject() = default;

} // namespace Orvo
