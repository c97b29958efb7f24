// Copyright Orvo Studio authors.
#include "Model/SceneViewContainer.h"

#include <QtCore/QDebug>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/private/qquickanchors_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include "Model/LayerItem.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "Model/SceneViewContainerImpl.h"
#include "base/check.h"

namespace Orvo {

namespace {

// How close two sets of corner radii must be to count as unchanged.
constexpr double kRadiiTolerance = 0.001;

} // namespace

SceneViewContainer::SceneViewContainer(int depth, int remainingNestingLevels, QQuickItem* parent)
    : QQuickItem(parent)
    , m_depth(depth)
    , m_remainingNestingLevels(remainingNestingLevels)
{
}

// static
SceneViewContainer* SceneViewContainer::Create(
    SceneObject* sceneObject, int depth, int remainingNestingLevels)
{
    CHECK(sceneObject);
    auto* container = new SceneViewContainerImpl(sceneObject, depth, remainingNestingLevels, nullptr);
    auto* layerItem = new LayerItem(container);
    layerItem->setEffectModel(sceneObject->effects());

    SceneObjectSource* kind = sceneObject->sceneObjectSource();
    QQmlComponent* component = kind ? kind->getViewComponent() : nullptr;
    QObject* created = nullptr;
    if (component) {
        created = component->createWithInitialProperties(
            { { QStringLiteral("sceneObject"), QVariant::fromValue<QObject*>(sceneObject) },
                { QStringLiteral("parent"), QVariant::fromValue<QObject*>(layerItem) } });
    }
    if (auto* view = qobject_cast<QQuickItem*>(created)) {
        view->setParent(layerItem);
        view->setParentItem(layerItem);
        QQuickItemPrivate::get(view)->anchors()->setFill(layerItem);
    } else {
        delete created;
        qWarning().noquote() << QStringLiteral(
            "Failed to create SceneObject view for SceneObject '%0' of type '%1':")
                                    .arg(sceneObject->name(), kind ? kind->name() : QString());
        if (component && component->isError())
            qWarning().noquote() << component->errorString();
    }
    container->listenToProxyItem();
    container->updateView();
    return container;
}

void SceneViewContainer::setRadii(const CornerRadii& radii)
{
    if (m_radii.isApproxEqual(radii, kRadiiTolerance))
        return;
    m_radii = radii;
    emit radiiChanged();
}

void SceneViewContainer::setViewRect(const QRectF& rect)
{
    if (m_viewRect == rect)
        return;
    m_viewRect = rect;
    emit viewRectChanged();
}

void SceneViewContainer::setDisableClipping(bool disable)
{
    if (m_disableClipping == disable)
        return;
    m_disableClipping = disable;
    emit disableClippingChanged();
}

void SceneViewContainer::setDepth(int depth)
{
    if (m_depth == depth)
        return;
    m_depth = depth;
    emit depthChanged();
}

void SceneViewContainer::setRemainingNestingLevels(int levels)
{
    if (m_remainingNestingLevels == levels)
        return;
    m_remainingNestingLevels = levels;
    emit remainingNestingLevelsChanged();
}

} // namespace Orvo
