// Copyright Orvo Studio authors.
#pragma once

// One layer of a scene: an item made from a layer kind (SceneObjectSource)
// of a plugin. Besides the item's keys it stores "meta" (which kind made
// it), so that a stored layer is made again by the same kind
// (CreateFromDict), and a few flags of its content's first load.
//
// Guarantees: CreateFromDict never stops the process for bad stored data:
// every problem comes back as an error record and no layer is made; the
// other layers of the same scene are unaffected. The kind is set once;
// disabling or enabling the kind's plugin destroys the layer. Canvas
// fitting does nothing when the canvas or the layer's box has a zero side.
//
// Views: the view container (SceneViewContainer) hosts the kind's view in
// the program's scene views; the viewport view and the property editor come
// from the kind's components. The layer counts its containers and those
// that show their view (hasVisibleViews).
//
// Threading: main thread only.
// Ownership: owned by its parent item or by the caller that took it out;
// borrows its kind, which outlives it (the plugin destroys its layers).

#include <map>

#include <QtCore/QPointer>

#include "Model/Item.h"
#include "base/types/expected.h"

namespace Orvo {

class Scene;
class SceneObjectSource;

class SceneObject : public Item
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")
    Q_MOC_INCLUDE("Model/SceneObjectSource.h")
    Q_PROPERTY(Orvo::SceneObjectSource* sceneObjectSource READ sceneObjectSource WRITE
            setSceneObjectSource NOTIFY sceneObjectSourceChanged REQUIRED)
    Q_PROPERTY(Orvo::Scene* scene READ scene NOTIFY sceneChanged)
    Q_PROPERTY(bool isCroppable READ isCroppable WRITE setIsCroppable NOTIFY isCroppableChanged)
    Q_PROPERTY(bool forceHideViewportViews READ forceHideViewportViews WRITE
            setForceHideViewportViews NOTIFY forceHideViewportViewsChanged)
    Q_PROPERTY(bool hasLoadedSourcePreviously READ hasLoadedSourcePreviously WRITE
            setHasLoadedSourcePreviously NOTIFY hasLoadedSourcePreviouslyChanged)
    Q_PROPERTY(bool preserveExplicitBounds READ preserveExplicitBounds WRITE
            setPreserveExplicitBounds NOTIFY preserveExplicitBoundsChanged)
    Q_PROPERTY(bool wasImported READ wasImported WRITE setWasImported NOTIFY wasImportedChanged)
    Q_PROPERTY(int viewContainerCount READ viewContainerCount NOTIFY viewContainerCountChanged)
    Q_PROPERTY(int visibleViewContainerCount READ visibleViewContainerCount NOTIFY
            visibleViewContainerCountChanged)
    Q_PROPERTY(bool hasVisibleViews READ hasVisibleViews NOTIFY hasVisibleViewsChanged)

public:
    // Which kind made a stored layer.
    struct MetaInfo
    {
        std::string pluginName;
        std::string pluginPath;
        std::string sceneObjectSourceName;

        bool isValid() const;
        void storeTo(base::Value::Dict& dict) const;
        // The problems of `dict` (all three keys are checked); empty when
        // the record was read.
        streamcore::Errors restoreFrom(const base::Value::Dict& dict);
        streamcore::Errors validateStore(const base::Value::Dict& dict) const;
    };

    // The constructor of QML layer components: takes the pending identifier
    // (ScopedOverrideNextObjectID), if any.
    explicit SceneObject(QObject* parent = nullptr);
    SceneObject(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    ~SceneObject() override;

    // While it lives, the next layer constructed from QML takes its
    // identifier; an empty one makes nothing pending.
    class ScopedNextObjectID
    {
    public:
        explicit ScopedNextObjectID(base::UnguessableToken id);
        ScopedNextObjectID(const ScopedNextObjectID&) = delete;
        ScopedNextObjectID& operator=(const ScopedNextObjectID&) = delete;
        ~ScopedNextObjectID();

    private:
        bool m_pending;
    };
    static ScopedNextObjectID ScopedOverrideNextObjectID(base::UnguessableToken id)
    {
        return ScopedNextObjectID(id);
    }

    SceneObjectSource* sceneObjectSource() const;
    void setSceneObjectSource(SceneObjectSource* kind);

    // The nearest ancestor that is a scene, or null.
    Scene* scene() const;

    bool isCroppable() const { return m_isCroppable; }
    void setIsCroppable(bool croppable);
    bool forceHideViewportViews() const { return m_forceHideViewportViews; }
    void setForceHideViewportViews(bool hide);
    bool hasLoadedSourcePreviously() const { return m_hasLoadedSourcePreviously; }
    void setHasLoadedSourcePreviously(bool loaded);
    bool preserveExplicitBounds() const { return m_preserveExplicitBounds; }
    void setPreserveExplicitBounds(bool preserve);
    bool wasImported() const { return m_wasImported; }
    void setWasImported(bool imported);

    // True exactly once, on the first load of a new layer's content that
    // should size the layer (not imported, not preserving its bounds).
    Q_INVOKABLE bool beginFirstSourceLoad();

    // The kind's name, or the class name when the kind is gone.
    Q_INVOKABLE QString defaultBaseName() const override;
    // The names of the layer's siblings in its scene, its own included.
    Q_INVOKABLE QList<QString> getNamingContext() const;
    // A name unique among its siblings, from defaultBaseName().
    Q_INVOKABLE virtual void resetName();

    // Keeps the aspect ratio and centres the layer (one undo step).
    Q_INVOKABLE void fitToCanvas();
    // Shrinks a layer whose natural size exceeds the canvas (no undo step).
    Q_INVOKABLE void resizeToCanvas();
    // Fills the canvas exactly (one undo step).
    Q_INVOKABLE void stretchToCanvas();

    // A new scene view container under `parent` (item and QObject parent),
    // activated and natively owned.
    QQuickItem* createViewContainer(QQuickItem* parent, int depth, int remainingNestingLevels,
        bool forceInvisible) override;
    QQuickItem* createViewportView(QQuickItem* parent, const QVariantMap& properties) override;
    QQuickItem* createEditorView(QQuickItem* parent) override;

    // Called by the scene when a scene transition starts and ends.
    virtual void transitionIn() { }
    virtual void transitionOut() { }
    virtual void transitionComplete(bool isCurrent) { Q_UNUSED(isCurrent) }

    // The meta dictionary of the layer's kind.
    base::Value::Dict getMetaInfoDict() const;

    // The kind a valid meta record names among the session's plugins, or
    // null. The plugin path takes no part.
    static SceneObjectSource* findSourceFromMetaInfo(const MetaInfo& info);
    // A layer made by the kind the dictionary's "meta" names and restored
    // from the dictionary, or the reason why none could be made.
    static base::expected<SceneObject*, streamcore::Error> CreateFromDict(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict,
        bool generateIdIfMissing);

public slots:
    void handleEnabledChanged();

signals:
    void isCroppableChanged();
    void forceHideViewportViewsChanged();
    void hasLoadedSourcePreviouslyChanged();
    void preserveExplicitBoundsChanged();
    void wasImportedChanged();
    void sceneObjectSourceChanged();
    void sceneChanged();
    void viewContainerCountChanged();
    void visibleViewContainerCountChanged();
    void hasVisibleViewsChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
    // A stored child of a group is a layer of its own kind.
    scoped_object_ptr<Item> createChildFromDict(scoped_refptr<streamcore::RestoreContext> context,
        const base::Value::Dict& dict, streamcore::Error& error) override;

public:
    // The view containers made by createViewContainer() that still exist,
    // and how many of them show their view.
    int viewContainerCount() const { return static_cast<int>(m_viewContainersVisibleMap.size()); }
    int visibleViewContainerCount() const;
    bool hasVisibleViews() const { return visibleViewContainerCount() > 0; }

private:
    void initialize();
    void onViewContainerVisibleChanged(QQuickItem* container);
    void onViewContainerDestroyed(const QObject* container);
    void updateCachedScene();
    // Scales size, implicit-axis scales and crop offsets by `s` unless it is
    // fuzzily 1.
    void scaleBy(double s);

    QPointer<Scene> m_cachedScene;
    bool m_isCroppable = true;
    bool m_forceHideViewportViews = false;
    bool m_hasLoadedSourcePreviously = false;
    bool m_preserveExplicitBounds = false;
    bool m_wasImported = false;
    oqk::weak_qptr<SceneObjectSource> m_sceneObjectSource;
    // Each view container, by address, with whether its view is visible.
    std::map<const QObject*, bool> m_viewContainersVisibleMap;
};

// A stored child (of a scene or a group) made again as a layer; on failure
// the reason is in `error`. Shared by scenes and groups.
scoped_object_ptr<Item> CreateLayerFromDict(scoped_refptr<streamcore::RestoreContext> context,
    const base::Value::Dict& dict, streamcore::Error& error);

} // namespace Orvo
