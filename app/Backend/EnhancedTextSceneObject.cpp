// Copyright Orvo Studio authors.
#include "EnhancedTextSceneObject.h"

namespace Orvo {

EnhancedTextSceneObject::EnhancedTextSceneObject(QObject* parent)
    : TextSceneObject(parent)
{
}

EnhancedTextSceneObject::~EnhancedTextSceneObject() = default;

} // namespace Orvo
