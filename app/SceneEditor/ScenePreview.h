// Copyright Orvo Studio authors.
#pragma once

// The picture of a canvas in the editor: the latest frame the offscreen
// renderer made of `sceneRenderer`'s view, stretched over the item. The
// renderer draws into its own offscreen view, so the frames are fetched from
// its presenter sink rather than drawn from its items; they are fetched a
// few times a second while the item is visible (each shown frame is copied
// once by the window's scene graph, so the render rate would cost too much).
// Shows nothing while the renderer has no frame yet, has no view, or is not
// a scene renderer.
//
// Threading: GUI thread; updatePaintNode() runs on the render thread while
// the GUI thread waits.

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class ScenePreview : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sceneRenderer READ sceneRenderer WRITE setSceneRenderer NOTIFY
            sceneRendererChanged)

public:
    // How often a visible preview looks for a new frame.
    static constexpr int kRefreshIntervalMs = 100;

    explicit ScenePreview(QQuickItem* parent = nullptr);
    ~ScenePreview() override;

    QObject* sceneRenderer() const { return m_sceneRenderer; }
    void setSceneRenderer(QObject* renderer);

signals:
    void sceneRendererChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    // Takes the renderer's latest frame when it is a new one.
    void refresh();
    void updateTimer();

    QPointer<QObject> m_sceneRenderer;
    QTimer m_timer;
    QImage m_image;
    bool m_imageChanged = false;
};
