// Copyright Orvo Studio authors.
#pragma once

// The scene view container of every layer kind (see SceneViewContainer).
// Follows the layer's proxy item as an item-change listener (geometry,
// opacity, rotation, implicit size, enabled) and, once activated, the
// layer's visibility, clip, radii, crop, scale, opacity, fitment and blend
// mode signals. When the layer is gone every operation does nothing.
//
// Clipping is the item's rectangular clip; the corner radii are carried but
// not yet drawn as a rounded clip.
//
// Threading: GUI thread only.
// Ownership: see SceneViewContainer; the listener registration is removed
// at destruction when the proxy item still exists.

#include <QtQuick/private/qquickitemchangelistener_p.h>

#include "Model/SceneViewContainer.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class SceneViewContainerImpl : public SceneViewContainer, public QQuickItemChangeListener
{
    Q_OBJECT

public:
    SceneViewContainerImpl(
        SceneObject* sceneObject, int depth, int remainingNestingLevels, QQuickItem* parent);
    ~SceneViewContainerImpl() override;

    // Watches the layer's proxy item (an earlier registration is removed).
    void listenToProxyItem();

    void ensureViewActivated() override;
    SceneObject* sceneObject() const override;
    LayerItem* layerItem() const override;
    QQuickItem* view() const override;
    bool forceVisible() const override { return m_forceVisible; }
    void setForceVisible(bool force) override;
    bool forceInvisible() const override { return m_forceInvisible; }
    void setForceInvisible(bool force) override;

public slots:
    void updateView() override;
    void forceUpdateView() override { updateView(); }

protected:
    // QQuickItemChangeListener:
    void itemGeometryChanged(QQuickItem* item, QQuickGeometryChange change,
        const QRectF& oldGeometry) override;
    void itemOpacityChanged(QQuickItem* item) override;
    void itemRotationChanged(QQuickItem* item) override;
    void itemImplicitWidthChanged(QQuickItem* item) override;
    void itemImplicitHeightChanged(QQuickItem* item) override;
    void itemEnabledChanged(QQuickItem* item) override;

private:
    void updateVisibility();
    void updateClip();
    void removeListener();

    oqk::weak_qptr<SceneObject> m_layer;
    oqk::weak_qptr<QQuickItem> m_listenedItem;
    bool m_activated = false;
    bool m_forceVisible = false;
    bool m_forceInvisible = false;
};

} // namespace Orvo
