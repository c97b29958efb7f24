// Copyright Orvo Studio authors.
#pragma once

// The Qt Quick item in which one view of one layer is shown. It hosts the
// layer kind's view inside a LayerItem (children[0] is the layer item,
// children[0].children[0] the kind's view; QML relies on that), mirrors the
// layer's geometry, rotation, opacity and corner radii, places the view at
// its natural size scaled and offset by the layer's crop, and decides its
// visibility from the layer's effective visibility and two overrides
// (forceInvisible wins over forceVisible). Depth and remaining nesting
// levels are only carried for views of nested scenes.
//
// Made by SceneObject::createViewContainer() through Create(); the caller
// parents it. Not creatable from QML.
//
// Threading: GUI thread; paint-node updates during synchronisation.
// Ownership: owned by whoever the creator parents it to (a view repeater);
// holds the layer weakly.

#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "Model/CornerRadii.h"

namespace Orvo {

class LayerItem;
class SceneObject;

class SceneViewContainer : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_PROPERTY(Orvo::CornerRadii radii READ radii WRITE setRadii NOTIFY radiiChanged)
    Q_PROPERTY(QRectF viewRect READ viewRect WRITE setViewRect NOTIFY viewRectChanged)
    Q_PROPERTY(bool disableClipping READ disableClipping WRITE setDisableClipping NOTIFY
            disableClippingChanged)
    Q_PROPERTY(bool forceVisible READ forceVisible WRITE setForceVisible NOTIFY forceVisibleChanged)
    Q_PROPERTY(
        bool forceInvisible READ forceInvisible WRITE setForceInvisible NOTIFY forceInvisibleChanged)
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(int remainingNestingLevels READ remainingNestingLevels WRITE
            setRemainingNestingLevels NOTIFY remainingNestingLevelsChanged)

public:
    static SceneViewContainer* Create(SceneObject* sceneObject, int depth, int remainingNestingLevels);

    CornerRadii radii() const { return m_radii; }
    void setRadii(const CornerRadii& radii);
    QRectF viewRect() const { return m_viewRect; }
    void setViewRect(const QRectF& rect);
    bool disableClipping() const { return m_disableClipping; }
    void setDisableClipping(bool disable);
    int depth() const { return m_depth; }
    void setDepth(int depth);
    int remainingNestingLevels() const { return m_remainingNestingLevels; }
    void setRemainingNestingLevels(int levels);

    virtual void ensureViewActivated() = 0;
    virtual SceneObject* sceneObject() const = 0;
    virtual LayerItem* layerItem() const = 0;
    virtual QQuickItem* view() const = 0;
    virtual void updateView() = 0;
    virtual bool forceVisible() const = 0;
    virtual void setForceVisible(bool force) = 0;
    virtual bool forceInvisible() const = 0;
    virtual void setForceInvisible(bool force) = 0;
    // Restores position, z, size, rotation and opacity from the layer after
    // a transition animated them.
    Q_INVOKABLE virtual void forceUpdateView() = 0;

signals:
    void radiiChanged();
    void viewRectChanged();
    void disableClippingChanged();
    void forceVisibleChanged();
    void forceInvisibleChanged();
    void depthChanged();
    void remainingNestingLevelsChanged();

protected:
    SceneViewContainer(int depth, int remainingNestingLevels, QQuickItem* parent);

private:
    CornerRadii m_radii;
    QRectF m_viewRect;
    bool m_disableClipping = false;
    int m_depth = 0;
    int m_remainingNestingLevels = -1;
};

} // namespace Orvo
