// Copyright Orvo Studio authors.
#pragma once

// Helpers the layer commands share.
//
// Threading: main thread only.

#include <vector>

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

class GroupSceneObject;
class SceneObjectSource;

// A new group layer made by the "Group" kind with identifier `id`; null,
// with `who` named in a warning, when the kind is gone, and null when the
// kind makes no group layer.
GroupSceneObject* CreateGroupFromKind(
    SceneObjectSource* kind, base::UnguessableToken id, const char* who);

// Restores a group made again by a redo or an undo from the form it had
// when it was taken out.
void RestoreGroupFrom(GroupSceneObject& group, const base::Value::Dict& stored);

// Inserts `layers` under `parent` at rows row, row + 1, ...
void InsertLayersAt(
    Scene& scene, Item& parent, int row, std::vector<scoped_object_ptr<Item>> layers);

// Puts the group's children in its place under `parent` from `row` on and
// destroys the group soon; answers the emptied group's stored form, with
// identifiers but no "id", from which it can be made again.
base::Value::Dict DissolveGroup(Scene& scene, Item& group, Item& parent, int row);

// Inserts `group` under `parent` at `row`, fills it with `layers` (in
// order), computes its box and selects it alone; null when the group could
// not be inserted, with `layers` put back under `parent` from `row` on.
GroupSceneObject* InsertFilledGroup(Scene& scene, Item& parent, int row,
    scoped_object_ptr<GroupSceneObject> group, std::vector<scoped_object_ptr<Item>> layers);

// Selects (corrected, alone) the layers of `ids` the scene still has.
void SelectLayers(Scene& scene, const std::vector<base::UnguessableToken>& ids);

} // namespace Orvo
