// Copyright Orvo Studio authors.
#pragma once

// The Qt Quick item through which a layer's visual effects, blend mode and
// content scale reach the scene graph. It draws nothing itself: its transform
// node is a SkiaSG::EffectNode, so everything its children draw is composed
// through the node's effect states and blend mode. Scene view containers put
// one between themselves and the layer kind's view; the canvases' scene
// switcher is one, with the current transition's effects.
//
// Guarantees: the effect states and the blend mode travel to the node only in
// updatePaintNode(), so every change of the model (insert, move, remove,
// dirty) schedules a repaint. transform[0] is always the item's QQuickScale.
// A renderer that does not know the effect node draws the children plainly.
//
// Threading: GUI thread; updatePaintNode() on the rendering thread while the
// GUI thread is blocked.
// Ownership: the effects model is borrowed (owned by the layer or the
// transition) and held weakly.

#include <optional>

#include <QtCore/QPointF>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "include/core/SkBlendMode.h"

namespace Orvo {

class EffectsModel;
class LayerItemPrivate;

class LayerItem : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/EffectsModel.h")
    Q_PROPERTY(Orvo::EffectsModel* effects READ effectModel WRITE setEffectModel NOTIFY
            effectModelChanged)

public:
    explicit LayerItem(QQuickItem* parent = nullptr);
    ~LayerItem() override;

    EffectsModel* effectModel() const;
    void setEffectModel(EffectsModel* model);
    SkBlendMode blendMode() const;
    void setBlendMode(SkBlendMode mode);
    // Without an origin the scale keeps the origin it had.
    void setScale(QPointF scale, std::optional<QPointF> origin = std::nullopt);

signals:
    void effectModelChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    Q_DECLARE_PRIVATE(LayerItem)
};

} // namespace Orvo
