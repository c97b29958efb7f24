// Copyright Orvo Studio authors.
#include "Model/SceneViewContainerImpl.h"

#include <QtQuick/private/qquickitem_p.h>

#include "Model/Item.h"
#include "Model/LayerItem.h"
#include "Model/SceneObject.h"

namespace Orvo {

namespace {

constexpr QQuickItemPrivate::ChangeTypes kWatchedChanges = QQuickItemPrivate::Geometry
    | QQuickItemPrivate::Visibility | QQuickItemPrivate::Opacity | QQuickItemPrivate::Rotation
    | QQuickItemPrivate::ImplicitWidth | QQuickItemPrivate::ImplicitHeight
    | QQuickItemPrivate::Enabled;

SkBlendMode ToSkBlendMode(Item::BlendMode mode)
{
    switch (static_cast<int>(mode)) {
    case 1: return SkBlendMode::kDarken;
    case 2: return SkBlendMode::kMultiply;
    case 3: return SkBlendMode::kColorBurn;
    case 4: return SkBlendMode::kLighten;
    case 5: return SkBlendMode::kScreen;
    case 6: return SkBlendMode::kColorDodge;
    case 7: return SkBlendMode::kPlus;
    case 8: return SkBlendMode::kOverlay;
    case 9: return SkBlendMode::kSoftLight;
    case 10: return SkBlendMode::kHardLight;
    case 11: return SkBlendMode::kDifference;
    case 12: return SkBlendMode::kExclusion;
    case 13: return SkBlendMode::kHue;
    case 14: return SkBlendMode::kSaturation;
    case 15: return SkBlendMode::kColor;
    case 16: return SkBlendMode::kLuminosity;
    default: return SkBlendMode::kSrcOver;
    }
}

} // namespace

SceneViewContainerImpl::SceneViewContainerImpl(
    SceneObject* sceneObject, int depth, int remainingNestingLevels, QQuickItem* parent)
    : SceneViewContainer(depth, remainingNestingLevels, parent)
    , m_layer(sceneObject)
{
    setObjectName(QStringLiteral("sceneViewContainer"));
    setFlag(ItemHasContents);
    if (QQuickItem* proxy = sceneObject->proxyQQuickItem()) {
        setPosition(proxy->position());
        setSize(proxy->size());
        setImplicitSize(proxy->implicitWidth(), proxy->implicitHeight());
    }
    updateVisibility();
}

SceneViewContainerImpl::~SceneViewContainerImpl() { removeListener(); }

void SceneViewContainerImpl::removeListener()
{
    if (QQuickItem* item = m_listenedItem.get())
        QQuickItemPrivate::get(item)->removeItemChangeListener(this, kWatchedChanges);
    m_listenedItem.reset();
}

void SceneViewContainerImpl::listenToProxyItem()
{
    removeListener();
    SceneObject* layer = m_layer.get();
    QQuickItem* proxy = layer ? layer->proxyQQuickItem() : nullptr;
    if (!proxy)
        return;
    QQuickItemPrivate::get(proxy)->addItemChangeListener(this, kWatchedChanges);
    m_listenedItem = proxy;
}

void SceneViewContainerImpl::ensureViewActivated()
{
    if (m_activated)
        return;
    SceneObject* layer = m_layer.get();
    if (!layer)
        return;
    updateView();
    connect(layer, &Item::isEffectivelyVisibleChanged, this, [this] {
        updateVisibility();
        update();
    });
    updateClip();
    connect(layer, &Item::clipChanged, this, &SceneViewContainerImpl::updateClip);
    connect(this, &SceneViewContainer::disableClippingChanged, this,
        &SceneViewContainerImpl::updateClip);
    connect(this, &SceneViewContainer::radiiChanged, this, &QQuickItem::update);
    for (auto signal : { &Item::offsetXChanged, &Item::offsetYChanged, &Item::scaleXChanged,
             &Item::scaleYChanged, &Item::opacityChanged, &Item::radiiChanged, &Item::clipChanged,
             &Item::fitmentModeChanged, &Item::blendModeChanged })
        connect(layer, signal, this, &SceneViewContainerImpl::updateView);
    m_activated = true;
}

SceneObject* SceneViewContainerImpl::sceneObject() const { return m_layer.get(); }

LayerItem* SceneViewContainerImpl::layerItem() const
{
    const QList<QQuickItem*> children = childItems();
    return children.isEmpty() ? nullptr : qobject_cast<LayerItem*>(children.first());
}

QQuickItem* SceneViewContainerImpl::view() const
{
    LayerItem* item = layerItem();
    if (!item)
        return nullptr;
    const QList<QQuickItem*> children = item->childItems();
    return children.isEmpty() ? nullptr : children.first();
}

void SceneViewContainerImpl::setForceVisible(bool force)
{
    if (m_forceVisible == force)
        return;
    m_forceVisible = force;
    updateVisibility();
    emit forceVisibleChanged();
}

void SceneViewContainerImpl::setForceInvisible(bool force)
{
    if (m_forceInvisible == force)
        return;
    m_forceInvisible = force;
    updateVisibility();
    emit forceInvisibleChanged();
}

void SceneViewContainerImpl::updateVisibility()
{
    SceneObject* layer = m_layer.get();
    const bool layerVisible = layer && layer->isEffectivelyVisible();
    setVisible(!m_forceInvisible && (m_forceVisible || layerVisible));
}

void SceneViewContainerImpl::updateClip()
{
    SceneObject* layer = m_layer.get();
    if (!layer)
        return;
    setClip(!disableClipping() && layer->clip());
    update();
}

void SceneViewContainerImpl::updateView()
{
    SceneObject* layer = m_layer.get();
    if (!layer)
        return;
    setPosition(layer->position());
    setZ(0);
    setSize(layer->size());
    setRotation(layer->rotation());
    setOpacity(layer->opacity());
    setRadii(layer->radii());

    LayerItem* item = layerItem();
    if (item)
        item->setBlendMode(ToSkBlendMode(layer->blendMode()));

    // The kind's view keeps its natural size, centred on the container and
    // scaled about its own centre by the crop.
    const QPointF s = layer->croppedScale();
    const QPointF o = layer->croppedOffset();
    const double w = layer->hasImplicitWidth() ? layer->implicitWidth() : layer->width();
    const double h = layer->hasImplicitHeight() ? layer->implicitHeight() : layer->height();
    const double x = s.x() * o.x() - (w - layer->width()) / 2;
    const double y = s.y() * o.y() - (h - layer->height()) / 2;
    setViewRect(QRectF(x, y, w, h));
    if (item) {
        item->setScale(s, QPointF(o.x() + w / 2, o.y() + h / 2));
        item->setPosition(QPointF(x, y));
        item->setSize(QSizeF(w, h));
    }
    update();
}

void SceneViewContainerImpl::itemGeometryChanged(QQuickItem*, QQuickGeometryChange, const QRectF&)
{
    updateView();
}

void SceneViewContainerImpl::itemOpacityChanged(QQuickItem* item)
{
    setOpacity(item->opacity());
    update();
}

void SceneViewContainerImpl::itemRotationChanged(QQuickItem* item)
{
    setRotation(item->rotation());
    update();
}

void SceneViewContainerImpl::itemImplicitWidthChanged(QQuickItem* item)
{
    setImplicitWidth(item->implicitWidth());
    updateView();
}

void SceneViewContainerImpl::itemImplicitHeightChanged(QQuickItem* item)
{
    setImplicitHeight(item->implicitHeight());
    updateView();
}

void SceneViewContainerImpl::itemEnabledChanged(QQuickItem* item)
{
    setEnabled(item->isEnabled());
    update();
}

} // namespace Orvo
