// Copyright Orvo Studio authors.
#pragma once

// The native entry point through which the views change the structure of a
// scene: it checks its arguments, works out where a new layer goes, enforces
// the group depth limit with a message the user sees, and records each change
// as one undoable command.
//
// Creation, removal, grouping and ungrouping are here; renaming, visibility,
// lock, duplication and moves are not offered yet.
//
// Threading: main thread only; every call has finished its command when it
// returns.
// Ownership: borrows the undo system it records into, which must outlive it.
// Each QML engine makes its own with the one-argument constructor (the
// session's undo system) and deletes it with itself.

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class Item;
class Scene;
class SceneObject;
class SceneObjectSource;
class UndoSystem;

class SceneObjectController : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_MOC_INCLUDE("Model/SceneObjectSource.h")
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SceneObjectController(QObject* parent = nullptr);
    SceneObjectController(UndoSystem* undoSystem, QObject* parent);
    ~SceneObjectController() override;

    // A new layer of `source` where the selection says (see
    // ItemSelectionModel::insertionPoint), or null when the group depth limit
    // refuses it or the kind makes none. `scene` and `source` are required.
    Q_INVOKABLE Orvo::SceneObject* createSceneObject(
        Orvo::Scene* scene, Orvo::SceneObjectSource* source, QVariantMap initialProps);
    // The same at the top of the scene, whatever is selected; the top of the
    // scene never breaks the depth limit.
    Q_INVOKABLE Orvo::SceneObject* createSceneObjectAndInsertOnTop(
        Orvo::Scene* scene, Orvo::SceneObjectSource* source, QVariantMap initialProps);
    // Removes one layer (kinds remove themselves this way); a null layer or
    // one in no scene is ignored.
    Q_INVOKABLE void removeSceneObjects(Orvo::SceneObject* object);
    Q_INVOKABLE void removeSelectedSceneObjects(Orvo::Scene* scene);
    // Puts the top-level selected layers into a new group in place of the
    // topmost one; refused with a message when a selected layer already
    // sits at the group depth limit.
    Q_INVOKABLE void groupSelectedSceneObjects(Orvo::Scene* scene);
    // Dissolves the one selected group; anything else selected does nothing.
    Q_INVOKABLE void ungroupSelectedSceneObjects(Orvo::Scene* scene);

private:
    SceneObject* create(Scene* scene, SceneObjectSource* source, QVariantMap initialProps,
        Item* parent, int row);

    // The "Group" kind of the built-in plugin, or null.
    static SceneObjectSource* GroupKind();

    // The session's undo system, as registered, when made by the QML engine.
    UndoSystem* undoSystem() const;

    UndoSystem* const m_undoSystem; // Not owned; null when made by the QML engine.
};

} // namespace Orvo
