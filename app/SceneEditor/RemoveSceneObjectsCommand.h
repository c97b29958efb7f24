// Copyright Orvo Studio authors.
#pragma once

// Builds the undoable removal of layers of one scene, together with the
// groups the removal leaves empty (level by level up the tree).
//
// Undo re-creates every removed layer and group, with its whole subtree and
// its former identifier, under its former parent at its former row. A layer
// that cannot be re-created (its kind is missing) is logged and its record
// kept, so that a later undo can try again; the others are restored.
// Identifiers that name no layer of the scene are skipped; when none is
// left, execute answers false.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

std::unique_ptr<UndoCommand> CreateRemoveSceneObjectsCommand(
    base::UnguessableToken sceneId, std::vector<base::UnguessableToken> ids);

} // namespace Orvo
