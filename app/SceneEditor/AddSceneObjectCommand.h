// Copyright Orvo Studio authors.
#pragma once

// Builds the undoable insertion of one new layer of a layer kind.
//
// The first execute asks the kind for a layer that carries `objectId`,
// inserts it under `parentId` (a group, or the scene itself) at `row`,
// selects it alone and asks the views to reveal it. Undo stores the layer's
// whole state and deletes it; redo makes it again under the same identifier
// and restores that state, so later commands that name the layer stay valid.
// A kind that is gone or that makes no layer makes execute answer false.
//
// Threading: main thread only.
// Ownership: the command guards `kind` weakly; it owns nothing else.

#include <memory>

#include <QtCore/QVariantMap>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class SceneObjectSource;

std::unique_ptr<UndoCommand> CreateAddSceneObjectCommand(base::UnguessableToken sceneId,
    SceneObjectSource* kind, QVariantMap initialProps, base::UnguessableToken parentId, int row,
    base::UnguessableToken objectId);

} // namespace Orvo
