// Copyright Orvo Studio authors.
#pragma once

// Helpers the layer commands share.
//
// Threading: main thread only.

#include "Core/ObjectIDPtr.h"
#include "Core/UndoCommand.h"
#include "Model/ItemSelectionModel.h"
#include "Model/Scene.h"

namespace Orvo {

// The scene an undo works in, with its selection cleared (an undone change
// leaves nothing selected); null, reported as stack corruption, when the
// scene is gone.
inline Scene* SceneForRevert(UndoCommand& command, const ObjectIDPtr<Scene>& sceneId)
{
    Scene* scene = sceneId.get();
    if (!scene) {
        command.notifyStackCorruption();
        return nullptr;
    }
    scene->selectionModel()->clearSelection();
    return scene;
}

} // namespace Orvo
