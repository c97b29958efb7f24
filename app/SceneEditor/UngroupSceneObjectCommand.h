// Copyright Orvo Studio authors.
#pragma once

// Builds the undoable dissolution of one group layer: its children take its
// place under its parent, in their order, with their own geometry. Undo makes
// the group again with its former identifier and settings and puts the
// children back into it.
//
// Threading: main thread only.

#include <memory>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class SceneObjectSource;

std::unique_ptr<UndoCommand> CreateUngroupSceneObjectCommand(
    base::UnguessableToken sceneId, base::UnguessableToken groupId, SceneObjectSource* groupKind);

} // namespace Orvo
