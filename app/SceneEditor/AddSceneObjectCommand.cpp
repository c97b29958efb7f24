// Copyright Orvo Studio authors.
#include "SceneEditor/AddSceneObjectCommand.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include "Core/ObjectIDPtr.h"
#include "SceneEditor/SceneCommandSupport.h"
#include "Model/AppAPI.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/RestoreContextProvider.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "base/functional/callback_helpers.h"
#include "base/values.h"

namespace Orvo {
namespace {

class AddSceneObjectCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(AddSceneObjectCommand, UndoCommand, 0x41444453)

public:
    AddSceneObjectCommand(base::UnguessableToken sceneId, SceneObjectSource* kind,
        QVariantMap initialProps, base::UnguessableToken parentId, int row,
        base::UnguessableToken objectId)
        : m_scene(sceneId)
        , m_kind(kind)
        , m_initialProps(std::move(initialProps))
        , m_parent(parentId)
        , m_row(row)
        , m_objectId(objectId)
    {
    }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<AddSceneObjectCommand>::value;
    }
    QString description() const override { return QStringLiteral("Insert"); }

    bool execute() override
    {
        if (!m_kind)
            return false;
        Scene* scene = m_scene.get();
        if (!scene) {
            notifyStackCorruption();
            return false;
        }
        Item* parent = m_parent.get();
        if (!parent) {
            notifyStackCorruption();
            return false;
        }
        SceneObject* made = m_kind->CreateSceneObjectImpl(m_objectId, m_initialProps);
        if (!made) {
            // The kind has logged why; an insertion that inserted nothing must
            // not be recorded as one.
            qWarning().noquote() << "The layer kind made no layer; nothing was inserted.";
            return false;
        }
        ItemTreeModel* tree = scene->layers();
        const ItemTreeModel::InsertResult inserted = tree->InsertItem(
            scoped_object_ptr<Item>(made), tree->indexOf(parent), m_row);
        auto* layer = qobject_cast<SceneObject*>(inserted.item.get());
        if (!layer)
            return false;
        if (!m_state.empty()) {
            RestoreContextProvider* provider = layer->restoreContextProvider();
            if (provider)
                layer->restoreFrom(provider->createContext(base::DoNothing()), m_state);
        }
        scene->selectionModel()->autoCorrectedSelect(
            inserted.index, QItemSelectionModel::ClearAndSelect);
        AppAPI::Get()->revealSceneObject(layer);
        return true;
    }

    void revert() override
    {
        Scene* scene = SceneForRevert(*this, m_scene);
        if (!scene)
            return;
        SceneObject* layer = ObjectIDPtr<SceneObject>(m_objectId).get();
        if (!layer || !scene->layers()->contains(layer)) {
            notifyStackCorruption();
            return;
        }
        m_state = base::Value::Dict();
        layer->storeTo(m_state, /*withId=*/true);
        // The next execute makes the layer under m_objectId itself.
        m_state.Remove("id");
        scoped_object_ptr<Item> taken = scene->layers()->TakeItem(layer).item;
    }

private:
    const ObjectIDPtr<Scene> m_scene;
    const QPointer<SceneObjectSource> m_kind;
    const QVariantMap m_initialProps;
    const ObjectIDPtr<Item> m_parent;
    const int m_row;
    const base::UnguessableToken m_objectId;
    base::Value::Dict m_state;
};

} // namespace

std::unique_ptr<UndoCommand> CreateAddSceneObjectCommand(base::UnguessableToken sceneId,
    SceneObjectSource* kind, QVariantMap initialProps, base::UnguessableToken parentId, int row,
    base::UnguessableToken objectId)
{
    return std::make_unique<AddSceneObjectCommand>(
        sceneId, kind, std::move(initialProps), parentId, row, objectId);
}

} // namespace Orvo
