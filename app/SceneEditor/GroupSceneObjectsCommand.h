// Copyright Orvo Studio authors.
#pragma once

// Builds the undoable grouping of layers of one scene: a new group layer,
// made by the "Group" kind with identifier `groupId`, takes the place of the
// topmost of the layers, which move into it in their order. Layers whose
// parent is also given go with their parent; layers of different parents are
// refused. The layers keep their own geometry; the group's box is computed
// from them at once. A redo makes the group again with the same identifier
// and the settings it had when it was undone.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class SceneObjectSource;

std::unique_ptr<UndoCommand> CreateGroupSceneObjectsCommand(base::UnguessableToken sceneId,
    std::vector<base::UnguessableToken> selectedIds, SceneObjectSource* groupKind,
    base::UnguessableToken groupId);

} // namespace Orvo
