// Copyright Orvo Studio authors.
#include "MarkdownSceneObject.h"

namespace Orvo {

MarkdownSceneObject::MarkdownSceneObject(QObject* parent)
    : TextSceneObject(parent)
{
}

MarkdownSceneObject::~MarkdownSceneObject() = default;

} // namespace Orvo
