// Copyright Orvo Studio authors.
#include "Model/LayerItem.h"

#include <array>
#include <vector>

#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktranslate_p.h>

#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "SkiaSG/effect_node.h"
#include "oqk/qt/scoped_connection.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class LayerItemPrivate : public QQuickItemPrivate
{
    Q_DECLARE_PUBLIC(LayerItem)

public:
    LayerItemPrivate() : scale(new QQuickScale()) { }
    ~LayerItemPrivate() override { delete scale; }

    // The item's node is an effect node, so the renderers compose the
    // children through its effects and blend mode.
    QSGTransformNode* createTransformNode() override { return new SkiaSG::EffectNode(); }

    oqk::weak_qptr<EffectsModel> model;
    std::array<oqk::ScopedConnection, 4> modelConnections;
    SkBlendMode blendMode = SkBlendMode::kSrcOver;
    QQuickScale* const scale;
};

LayerItem::LayerItem(QQuickItem* parent) : QQuickItem(*new LayerItemPrivate(), parent)
{
    Q_D(LayerItem);
    setFlag(ItemHasContents);
    // QML animates a layer's scale through transform[0]; it must stay first.
    d->scale->appendToItem(this);
}

LayerItem::~LayerItem()
{
    Q_D(LayerItem);
    for (auto it = d->modelConnections.rbegin(); it != d->modelConnections.rend(); ++it)
        it->reset();
}

EffectsModel* LayerItem::effectModel() const
{
    Q_D(const LayerItem);
    return d->model.get();
}

void LayerItem::setEffectModel(EffectsModel* model)
{
    Q_D(LayerItem);
    if (d->model.get() == model)
        return;
    for (oqk::ScopedConnection& connection : d->modelConnections)
        connection.reset();
    d->model = model;
    if (model) {
        d->modelConnections = {
            oqk::ScopedConnection(model, &EffectsModel::effectInsertedAt, this, &QQuickItem::update),
            oqk::ScopedConnection(model, &QAbstractItemModel::rowsMoved, this, &QQuickItem::update),
            oqk::ScopedConnection(model, &EffectsModel::effectRemovedAt, this, &QQuickItem::update),
            oqk::ScopedConnection(
                model, &EffectsModel::effectAtIndexBecameDirty, this, &QQuickItem::update),
        };
        update();
    }
    emit effectModelChanged();
}

SkBlendMode LayerItem::blendMode() const
{
    Q_D(const LayerItem);
    return d->blendMode;
}

void LayerItem::setBlendMode(SkBlendMode mode)
{
    Q_D(LayerItem);
    if (d->blendMode == mode)
        return;
    d->blendMode = mode;
    update();
}

void LayerItem::setScale(QPointF scale, std::optional<QPointF> origin)
{
    Q_D(LayerItem);
    d->scale->setXScale(scale.x());
    d->scale->setYScale(scale.y());
    d->scale->setZScale(1);
    if (origin)
        d->scale->setOrigin(QVector3D(float(origin->x()), float(origin->y()), 1.0f));
}

void LayerItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange)
        update();
    QQuickItem::itemChange(change, value);
}

QSGNode* LayerItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    Q_D(LayerItem);
    auto* node = static_cast<SkiaSG::EffectNode*>(d->itemNode());
    if (!node)
        return oldNode;
    node->setBlendMode(d->blendMode);
    EffectsModel* model = d->model.get();
    if (!model)
        return oldNode;
    std::vector<state::EffectState> states;
    states.reserve(static_cast<std::size_t>(model->count()));
    for (int i = 0; i < model->count(); ++i) {
        if (Effect* effect = model->get(i))
            states.push_back(effect->state());
    }
    node->setEffectStates(std::move(states));
    return oldNode;
}

} // namespace Orvo
