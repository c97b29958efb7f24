// Copyright Orvo Studio authors.
#include "SkiaSG/layer.h"

#include <QtQuick/private/qsgtexture_p.h>

#include "SkiaSG/render_context.h"
#include "SkiaSG/renderer.h"
#include "base/check.h"
#include "base/trace_event/trace_event.h"

namespace SkiaSG {

Layer::Layer(QSGRenderContext* renderContext)
    : QSGLayer(*(new QSGTexturePrivate(this))),
      m_context(qobject_cast<RenderContext*>(renderContext)) {
  CHECK(qobject_cast<RenderContext*>(renderContext) != nullptr);
}

Layer::~Layer() = default;

template <typename T>
void Layer::assign(T& field, const T& value) {
  if (field == value)
    return;
  field = value;
  markDirtyTexture();
}

bool Layer::hasContent() const {
  return m_item && m_size != QSize(0, 0);
}

void Layer::setItem(QSGNode* item) {
  assign(m_item, item);
  if (!item && m_live)
    m_renderNodes.reset();
}

void Layer::setRect(const QRectF& rect) {
  assign(m_rect, rect);
}

void Layer::setSize(const QSize& size) {
  assign(m_size, size);
  if (size == QSize(0, 0) && m_live)
    m_renderNodes.reset();
}

void Layer::setLive(bool live) {
  assign(m_live, live);
  if (live && !hasContent())
    m_renderNodes.reset();
}

void Layer::setHasMipmaps(bool mipmap) {
  assign(m_hasMipmaps, mipmap);
}

void Layer::setDevicePixelRatio(qreal ratio) {
  assign(m_dpr, ratio);
}

void Layer::setMirrorHorizontal(bool mirror) {
  assign(m_mirrorHorizontal, mirror);
}

void Layer::setMirrorVertical(bool mirror) {
  assign(m_mirrorVertical, mirror);
}

void Layer::setSamples(int samples) {
  assign(m_samples, samples);
}

void Layer::markDirtyTexture() {
  m_dirtyTexture = true;
}

void Layer::invalidated() {
  m_renderer.reset();
}

void Layer::scheduleUpdate() {
  if (m_grab)
    return;
  m_grab = true;
  if (m_dirtyTexture)
    emit updateRequested();
}

bool Layer::updateTexture() {
  // Trace events carry two arguments: whether it grabs at all, and whether
  // the texture is dirty.
  TRACE_EVENT("renderer", "Layer::updateTexture", "grab", m_live || m_grab, "m_dirtyTexture",
              m_dirtyTexture);
  const bool grabbed = (m_live || m_grab) && m_dirtyTexture;
  if (grabbed)
    grab();
  if (m_grab)
    emit scheduledUpdateCompleted();
  m_grab = false;
  return grabbed;
}

void Layer::grab() {
  TRACE_EVENT0("renderer", "Layer::grab");
  if (!hasContent()) {
    m_renderNodes.reset();
    m_dirtyTexture = false;
    return;
  }
  QSGNode* root = m_item;
  while (root->firstChild() && root->type() != QSGNode::RootNodeType)
    root = root->firstChild();
  if (root->type() != QSGNode::RootNodeType) {
    // Qt Quick always puts a root node above a layer's content; a subtree
    // without one has nothing this layer can render.
    m_renderNodes.reset();
    m_dirtyTexture = false;
    return;
  }
  if (!m_renderer) {
    m_renderer.reset(
        qobject_cast<Renderer*>(m_context->createRenderer(QSGRendererInterface::RenderMode2D)));
    CHECK(m_renderer);
    m_renderer->setObjectName(QStringLiteral("LayerRenderer"));
    connect(m_renderer.get(), &QSGAbstractRenderer::sceneGraphChanged, this,
            &Layer::markDirtyTexture, Qt::DirectConnection);
  }
  m_renderer->setDevicePixelRatio(m_dpr);
  auto* root_node = static_cast<QSGRootNode*>(root);
  m_renderer->setRootNode(root_node);
  root->markDirty(QSGNode::DirtyForceUpdate);
  m_renderer->nodeChanged(root, QSGNode::DirtyForceUpdate);
  m_dirtyTexture = false;
  m_renderer->setDeviceRect(QRect(QPoint(0, 0), m_size));
  m_renderer->setViewportRect(m_rect.toRect());
  m_renderer->setClearColor(Qt::transparent);
  m_renderNodes = m_renderer->renderToCanvas(nullptr);
  root->markDirty(QSGNode::DirtyForceUpdate);
  markDirtyTexture();
}

}  // namespace SkiaSG
