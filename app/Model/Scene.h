// Copyright Orvo Studio authors.
#pragma once

// One scene of a canvas: an item whose children are the scene's layers,
// with the models through which the layer list, the canvas and the
// inspector see them (the layer tree, the tree with selection and hover
// roles, the flat list and the reversed flat list), the selection and hover
// selection, a preview image and its part of crash recovery: a scene whose
// restore crashed the previous run is skipped (only its name and
// identifier are restored) and reported.
//
// Guarantees: a skipped scene keeps its stored form: it is written back
// with its stored layers (followed by any layers added since), so a save
// after a crash never erases what the crash recovery skipped. A stored
// layer that cannot be made is reported and left out; the others keep their
// order. The older "sceneObjects" layer list is read and written back as
// "childItems".
//
// Transition overrides: the transitions used when the output leaves the
// scene ("transitionTo") or enters it ("transitionFrom"), keyed by the
// identifier of the other scene or "defaultTransition" for any scene; each
// is a child of the scene. After a session restore, overrides naming a
// scene of neither canvas are dropped.
//
// Threading: main thread only.
// Ownership: owned by its scenes model (its QObject parent) or by the
// caller; owns its models (the selection models are children of the layer
// tree model).

#include <optional>

#include <QtCore/QUrl>
#include <QtQml/QQmlPropertyMap>

#include "Model/Item.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/ItemTreeModelExtended.h"
#include "oqk/qt/scoped_qptr.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class Animation;
struct SceneTemplateData;

class ItemSelectionModel;
class ItemTreeToTableModel;
class ReversedSceneObjectModel;
class SceneObject;
class ScenesModelBase;

class Scene : public Item
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/ItemSelectionModel.h")
    Q_MOC_INCLUDE("Model/ItemTreeToTableModel.h")
    Q_MOC_INCLUDE("Model/ReversedSceneObjectModel.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_MOC_INCLUDE("Model/ScenesModelBase.h")
    Q_PROPERTY(Orvo::ItemTreeModel* layers READ layers CONSTANT)
    Q_PROPERTY(Orvo::ItemTreeModelExtended* layersExtended READ layersExtended CONSTANT)
    Q_PROPERTY(Orvo::ItemTreeToTableModel* layersList READ layersList CONSTANT)
    Q_PROPERTY(Orvo::ReversedSceneObjectModel* reversedLayersList READ reversedLayersList CONSTANT)
    Q_PROPERTY(Orvo::ItemSelectionModel* selectionModel READ selectionModel CONSTANT)
    Q_PROPERTY(Orvo::ItemSelectionModel* hoverSelectionModel READ hoverSelectionModel CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* transitionToOverrides READ transitionToOverrides CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* transitionFromOverrides READ transitionFromOverrides CONSTANT)
    Q_PROPERTY(QUrl previewImageUrl READ previewImageUrl WRITE setPreviewImageUrl NOTIFY
            previewImageUrlChanged)

public:
    // A scene of the current session with a new identifier.
    static Scene* Create();
    static Scene* CreateWithID(base::UnguessableToken id);
    static Scene* Create(base::RepeatingCallback<void()> onChanged,
        RestoreContextProvider* provider, base::UnguessableToken id, QObject* parent);

    explicit Scene(base::UnguessableToken id = {}, QObject* parent = nullptr);
    Scene(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    ~Scene() override;

    ItemTreeModel* layers() const { return const_cast<ItemTreeModel*>(&m_layers); }
    ItemTreeModelExtended* layersExtended() const
    {
        return const_cast<ItemTreeModelExtended*>(&m_layersExtended);
    }
    ItemTreeToTableModel* layersList() const { return m_layersList.get(); }
    ReversedSceneObjectModel* reversedLayersList() const { return m_reversedLayersList.get(); }
    ItemSelectionModel* selectionModel() const { return m_selectionModel.get(); }
    ItemSelectionModel* hoverSelectionModel() const { return m_hoverSelectionModel.get(); }
    QQmlPropertyMap* transitionToOverrides() const
    {
        return const_cast<QQmlPropertyMap*>(&m_transitionToOverrides);
    }
    QQmlPropertyMap* transitionFromOverrides() const
    {
        return const_cast<QQmlPropertyMap*>(&m_transitionFromOverrides);
    }
    QUrl previewImageUrl() const { return m_previewImageUrl; }
    void setPreviewImageUrl(const QUrl& url);

    // The scene list holding the scene, or null.
    Q_INVOKABLE Orvo::ScenesModelBase* scenesModel() const;
    Q_INVOKABLE bool isCurrentScene() const;
    // Whether the last restore skipped the scene for crash recovery.
    bool wasSkippedByCrashRecovery() const { return m_skippedStore.has_value(); }

    // Transition overrides; adding a taken key or removing a free one warns
    // and changes nothing.
    Q_INVOKABLE void addDefaultTransitionToOverride();
    Q_INVOKABLE void removeDefaultTransitionToOverride();
    Q_INVOKABLE void addTransitionToOverride(Orvo::Scene* scene);
    Q_INVOKABLE void removeTransitionToOverride(Orvo::Scene* scene);
    Q_INVOKABLE void addDefaultTransitionFromOverride();
    Q_INVOKABLE void removeDefaultTransitionFromOverride();
    Q_INVOKABLE void addTransitionFromOverride(Orvo::Scene* scene);
    Q_INVOKABLE void removeTransitionFromOverride(Orvo::Scene* scene);
    // Drops every override keyed by a scene whose identifier text is not in
    // `sceneIds` (the scenes of both canvases).
    void pruneTransitionOverrides(const QSet<QString>& sceneIds);

    // Loads a scene preset file (a stored session's first scene; "qrc:///"
    // paths name resources) into the scene, replacing its layers. Failures
    // are logged and leave the scene unchanged.
    Q_INVOKABLE void loadSceneTemplate(const QString& jsonFilePath);
    // Fills an empty scene from a parsed template; false (and the scene left
    // empty) when the scene has layers or not every layer could be made.
    bool loadParsedSceneTemplateData(const SceneTemplateData& data);
    // Restores a stored scene into this one as a template.
    void restoreSceneTemplate(const base::Value::Dict& dict);
    // Removes the first `count` top-level layers.
    void removeLeadingLayers(int count);

    // Destroys a top-level layer of the scene; other items are left alone.
    Q_INVOKABLE void removeItem(Orvo::SceneObject* item);
    // Selects every layer from the first to the last selected, depth first.
    Q_INVOKABLE void selectAllRowsBetweenFirstAndLast();

    void transitionIn();
    void transitionOut();
    Q_INVOKABLE void transitionComplete();

    // The stored layers of a stored scene ("sceneObjects", else
    // "childItems"), or null.
    static base::Value::List* GetSceneObjectsListFromStore(base::Value::Dict& dict);
    static const base::Value::List* GetSceneObjectsListFromStore(const base::Value::Dict& dict);

signals:
    void previewImageUrlChanged();
    void scenesModelBecameValid();

private slots:
    void handleSceneObjectsAdded(const QModelIndex& parent, int first, int last);

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
    scoped_object_ptr<Item> createChildFromDict(scoped_refptr<streamcore::RestoreContext> context,
        const base::Value::Dict& dict, streamcore::Error& error) override;

private:
    QList<SceneObject*> allLayers() const;
    Animation* addTransitionWithId(QQmlPropertyMap& map, const QString& id);
    void removeTransitionWithId(QQmlPropertyMap& map, const QString& id);
    void addOverride(QQmlPropertyMap& map, const QString& id, const std::string& taken);
    void removeOverride(QQmlPropertyMap& map, const QString& id, const std::string& free);
    void storeOverrides(const QQmlPropertyMap& map, base::Value::Dict& dict, bool withId) const;
    void restoreOverrides(QQmlPropertyMap& map, scoped_refptr<streamcore::RestoreContext> context,
        const base::Value::Dict* dict);

    ItemTreeModel m_layers;
    oqk::scoped_qptr<ItemTreeToTableModel> m_layersList;
    oqk::scoped_qptr<ReversedSceneObjectModel> m_reversedLayersList;
    oqk::weak_qptr<ItemSelectionModel> m_selectionModel;
    oqk::weak_qptr<ItemSelectionModel> m_hoverSelectionModel;
    ItemTreeModelExtended m_layersExtended;
    QQmlPropertyMap m_transitionToOverrides;
    QQmlPropertyMap m_transitionFromOverrides;
    QUrl m_previewImageUrl;
    // The stored form of a scene the crash recovery skipped.
    std::optional<base::Value::Dict> m_skippedStore;
};

} // namespace Orvo
