// Copyright Orvo Studio authors.
#include "sg2/software/renderer.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGSimpleRectNode>
#include <QtQuick/QSGSimpleTextureNode>
#include <QtQuick/private/qsgrendernode_p.h>

#include "sg2/software/painted_node.h"
#include "sg2/software/painting.h"
#include "sg2/software/render_context.h"

namespace sg2::software {

namespace {

// Opacities below this draw nothing, as in Qt's renderers.
constexpr qreal kInvisibleOpacity = 0.001;

class PainterRenderState : public QSGRenderNode::RenderState {
 public:
  PainterRenderState(const QMatrix4x4& projection, const QRect& scissor)
      : projection_(projection), scissor_(scissor) {}

  const QMatrix4x4* projectionMatrix() const override { return &projection_; }
  QRect scissorRect() const override { return scissor_; }
  bool scissorEnabled() const override { return !scissor_.isNull(); }
  int stencilValue() const override { return 0; }
  bool stencilEnabled() const override { return false; }
  const QRegion* clipRegion() const override { return nullptr; }

 private:
  const QMatrix4x4 projection_;
  const QRect scissor_;
};

}  // namespace

Renderer::Renderer(RenderContext* context) : QSGRenderer(context), render_context_(context) {}

Renderer::~Renderer() = default;

void Renderer::SetPaintDevice(QPaintDevice* device) {
  device_ = device;
}

void Renderer::SetSourceRect(const QRectF& rect, bool mirror_horizontally,
                             bool mirror_vertically) {
  source_rect_ = rect;
  mirror_horizontally_ = mirror_horizontally;
  mirror_vertically_ = mirror_vertically;
}

void Renderer::render() {
  flush_region_ = QRegion();
  if (!device_ || !rootNode())
    return;
  QPainter painter(device_);
  const qreal dpr = device_->devicePixelRatioF();
  const QRectF device_rect(0, 0, device_->width() / dpr, device_->height() / dpr);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(device_rect, clearColor());
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (source_rect_ && !source_rect_->isEmpty()) {
    QTransform map;
    map.translate(mirror_horizontally_ ? device_rect.width() : 0,
                  mirror_vertically_ ? device_rect.height() : 0);
    map.scale((mirror_horizontally_ ? -1 : 1) * device_rect.width() / source_rect_->width(),
              (mirror_vertically_ ? -1 : 1) * device_rect.height() / source_rect_->height());
    map.translate(-source_rect_->x(), -source_rect_->y());
    painter.setTransform(map);
  }
  RenderContext::ActivePainterScope active(render_context_, &painter);
  PaintChildren(painter, rootNode(), 1.0);
  flush_region_ = QRegion(device_rect.toAlignedRect());
}

void Renderer::PaintChildren(QPainter& painter, QSGNode* node, qreal opacity) {
  for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
    PaintNode(painter, child, opacity);
}

void Renderer::PaintNode(QPainter& painter, QSGNode* node, qreal opacity) {
  if (node->isSubtreeBlocked())
    return;
  switch (node->type()) {
    case QSGNode::TransformNodeType: {
      painter.save();
      painter.setTransform(static_cast<QSGTransformNode*>(node)->matrix().toTransform(), true);
      PaintChildren(painter, node, opacity);
      painter.restore();
      return;
    }
    case QSGNode::ClipNodeType: {
      painter.save();
      painter.setClipRect(static_cast<QSGClipNode*>(node)->clipRect(), Qt::IntersectClip);
      PaintChildren(painter, node, opacity);
      painter.restore();
      return;
    }
    case QSGNode::OpacityNodeType: {
      const qreal combined = opacity * static_cast<QSGOpacityNode*>(node)->opacity();
      if (combined >= kInvisibleOpacity)
        PaintChildren(painter, node, combined);
      return;
    }
    case QSGNode::GeometryNodeType:
      PaintGeometryNode(painter, node, opacity);
      break;
    case QSGNode::RenderNodeType:
      PaintRenderNode(painter, node, opacity);
      break;
    default:
      break;
  }
  PaintChildren(painter, node, opacity);
}

void Renderer::PaintGeometryNode(QPainter& painter, QSGNode* node, qreal opacity) {
  painter.setOpacity(opacity);
  if (auto* painted = dynamic_cast<PaintedNode*>(node)) {
    painted->Paint(&painter);
    return;
  }
  if (auto* rect = dynamic_cast<QSGSimpleRectNode*>(node)) {
    painter.fillRect(rect->rect(), rect->color());
    return;
  }
  if (auto* texture = dynamic_cast<QSGSimpleTextureNode*>(node)) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          texture->filtering() == QSGTexture::Linear);
    const QSGSimpleTextureNode::TextureCoordinatesTransformMode mode =
        texture->textureCoordinatesTransform();
    const QPixmap pixmap = ImageForTexture(texture->texture());
    QRectF source = texture->sourceRect();
    if (source.isNull())
      source = QRectF(pixmap.rect());
    DrawImageSection(&painter, texture->rect(), pixmap, source,
                     mode.testFlag(QSGSimpleTextureNode::MirrorHorizontally),
                     mode.testFlag(QSGSimpleTextureNode::MirrorVertically));
    painter.restore();
  }
}

void Renderer::PaintRenderNode(QPainter& painter, QSGNode* node, qreal opacity) {
  auto* render_node = static_cast<QSGRenderNode*>(node);
  QSGRenderNodePrivate* d = QSGRenderNodePrivate::get(render_node);
  const QMatrix4x4 matrix(painter.transform());
  d->m_matrix = &matrix;
  d->m_opacity = opacity;
  d->m_clip_list = nullptr;
  const PainterRenderState state{QMatrix4x4(), QRect()};
  painter.save();
  painter.setOpacity(opacity);
  render_node->render(&state);
  painter.restore();
  d->m_matrix = nullptr;
}

}  // namespace sg2::software
