// Copyright Orvo Studio authors.
#include "ScenePreview.h"

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>

#include "QuickSceneRenderer.h"
#include "Render/FramePresenterSink.h"

ScenePreview::ScenePreview(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_timer.setInterval(kRefreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ScenePreview::refresh);
}

ScenePreview::~ScenePreview() = default;

void ScenePreview::setSceneRenderer(QObject* renderer)
{
    if (m_sceneRenderer == renderer)
        return;
    m_sceneRenderer = renderer;
    emit sceneRendererChanged();
    updateTimer();
    refresh();
}

void ScenePreview::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTimer();
}

void ScenePreview::updateTimer()
{
    if (m_sceneRenderer && isVisible() && window())
        m_timer.start();
    else
        m_timer.stop();
}

void ScenePreview::refresh()
{
    auto* renderer = qobject_cast<Orvo::QuickSceneRenderer*>(m_sceneRenderer.data());
    Orvo::FramePresenterSink* sink = renderer ? renderer->framePresenterSink() : nullptr;
    QImage image = sink ? sink->GetCurrentDisplayImage() : QImage();
    // Every rendered frame is a new image: an unchanged key is the frame
    // already shown.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = std::move(image);
    m_imageChanged = true;
    update();
}

QSGNode* ScenePreview::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0 || !window()) {
        delete oldNode;
        m_imageChanged = true;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        // The node deletes the texture it replaces.
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}
