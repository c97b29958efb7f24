// Copyright Orvo Studio authors.
#include "sg2/software/renderer.h"

#include <QtQuick/private/qsgrendernode_p.h>
#include <QtGui/QBackingStore>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGSimpleRectNode>
#include <QtQuick/QSGSimpleTextureNode>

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

void Renderer::SetBackingStore(QBackingStore* backing_store) {
  backing_store_ = backing_store;
  device_ = nullptr;
}

void Renderer::SetPaintDevice(QPaintDevice* device) {
  device_ = device;
  backing_store_ = nullptr;
}

void Renderer::MarkDirty() {
  full_repaint_ = true;
}

void Renderer::AddDirtyRegion(const QRegion& region) {
  extra_dirty_ += region;
}

void Renderer::SetSourceRect(const QRectF& rect, bool mirror_horizontally, bool mirror_vertically) {
  source_rect_ = rect;
  mirror_horizontally_ = mirror_horizontally;
  mirror_vertically_ = mirror_vertically;
}

void Renderer::nodeChanged(QSGNode* node, QSGNode::DirtyState state) {
  if (!(state & QSGNode::DirtyNodeRemoved))
    changed_nodes_.insert(node);
  QSGRenderer::nodeChanged(node, state);
}

void Renderer::render() {
  flush_region_ = QRegion();
  if ((!device_ && !backing_store_) || !rootNode())
    return;
  QRectF device_rect;
  if (backing_store_) {
    device_rect = QRectF(QPointF(0, 0), backing_store_->size());
  } else {
    const qreal dpr = device_->devicePixelRatioF();
    device_rect = QRectF(0, 0, device_->width() / dpr, device_->height() / dpr);
  }
  QTransform map;
  if (source_rect_ && !source_rect_->isEmpty()) {
    map.translate(mirror_horizontally_ ? device_rect.width() : 0,
                  mirror_vertically_ ? device_rect.height() : 0);
    map.scale((mirror_horizontally_ ? -1 : 1) * device_rect.width() / source_rect_->width(),
              (mirror_vertically_ ? -1 : 1) * device_rect.height() / source_rect_->height());
    map.translate(-source_rect_->x(), -source_rect_->y());
  }

  // Where everything paints now, and what changed since the last frame.
  const QRect whole = device_rect.toAlignedRect();
  QHash<QSGNode*, QRect> bounds;
  QRegion dirty;
  Collect(rootNode(), map, std::nullopt, 1.0, false, whole, bounds, dirty);
  for (auto it = painted_bounds_.cbegin(); it != painted_bounds_.cend(); ++it) {
    if (!bounds.contains(it.key()))
      dirty += it.value();
  }
  dirty += extra_dirty_;
  extra_dirty_ = QRegion();
  const void* target = backing_store_ ? static_cast<const void*>(backing_store_) : device_;
  if (full_repaint_ || !backing_store_ || target != last_target_ || whole.size() != last_size_ ||
      clearColor() != last_clear_color_) {
    dirty = whole;
  }
  painted_bounds_ = std::move(bounds);
  changed_nodes_.clear();
  full_repaint_ = false;
  last_target_ = target;
  last_size_ = whole.size();
  last_clear_color_ = clearColor();
  dirty &= whole;
  if (dirty.isEmpty())
    return;

  QPaintDevice* device = device_;
  if (backing_store_) {
    backing_store_->beginPaint(dirty);
    device = backing_store_->paintDevice();
  }
  if (device) {
    QPainter painter(device);
    painter.setClipRegion(dirty);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : dirty)
      painter.fillRect(rect, clearColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setTransform(map);
    RenderContext::ActivePainterScope active(render_context_, &painter);
    paint_region_ = &dirty;
    PaintChildren(painter, rootNode(), 1.0);
    paint_region_ = nullptr;
    flush_region_ = dirty;
  }
  if (backing_store_)
    backing_store_->endPaint();
}

void Renderer::Collect(QSGNode* node,
                       const QTransform& transform,
                       const std::optional<QRectF>& clip,
                       qreal opacity,
                       bool changed_above,
                       const QRect& device_rect,
                       QHash<QSGNode*, QRect>& bounds,
                       QRegion& dirty) {
  if (node->isSubtreeBlocked())
    return;
  const bool changed = changed_above || changed_nodes_.contains(node);
  QTransform child_transform = transform;
  std::optional<QRectF> child_clip = clip;
  qreal child_opacity = opacity;
  switch (node->type()) {
    case QSGNode::TransformNodeType:
      child_transform = static_cast<QSGTransformNode*>(node)->matrix().toTransform() * transform;
      break;
    case QSGNode::ClipNodeType: {
      const QRectF rect = transform.mapRect(static_cast<QSGClipNode*>(node)->clipRect());
      child_clip = clip ? (*clip & rect) : rect;
      break;
    }
    case QSGNode::OpacityNodeType:
      child_opacity *= static_cast<QSGOpacityNode*>(node)->opacity();
      // Nothing below is drawn; what it drew before becomes dirty.
      if (child_opacity < kInvisibleOpacity)
        return;
      break;
    case QSGNode::GeometryNodeType:
    case QSGNode::RenderNodeType: {
      std::optional<QRectF> local;
      if (auto* painted = dynamic_cast<PaintedNode*>(node))
        local = painted->Bounds();
      else if (auto* rect = dynamic_cast<QSGSimpleRectNode*>(node))
        local = rect->rect();
      else if (auto* texture = dynamic_cast<QSGSimpleTextureNode*>(node))
        local = texture->rect();
      else if (node->type() == QSGNode::RenderNodeType)
        local = static_cast<QSGRenderNode*>(node)->rect();
      if (!local)
        break;
      // A render node that does not say where it paints may paint anywhere.
      QRectF device = local->isEmpty() && node->type() == QSGNode::RenderNodeType
                          ? QRectF(device_rect)
                          : transform.mapRect(*local).adjusted(-1, -1, 1, 1);
      if (clip)
        device &= *clip;
      const QRect aligned = device.toAlignedRect() & device_rect;
      bounds.insert(node, aligned);
      const auto previous = painted_bounds_.constFind(node);
      const bool known = previous != painted_bounds_.cend();
      if (changed || !known || *previous != aligned) {
        if (known)
          dirty += *previous;
        dirty += aligned;
      }
      break;
    }
    default:
      break;
  }
  for (QSGNode* child = node->firstChild(); child; child = child->nextSibling()) {
    Collect(child, child_transform, child_clip, child_opacity, changed, device_rect, bounds, dirty);
  }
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
  if (!NeedsPaint(node))
    return;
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

bool Renderer::NeedsPaint(QSGNode* node) const {
  if (!paint_region_)
    return true;
  const auto bounds = painted_bounds_.constFind(node);
  return bounds == painted_bounds_.cend() || paint_region_->intersects(*bounds);
}

void Renderer::PaintRenderNode(QPainter& painter, QSGNode* node, qreal opacity) {
  if (!NeedsPaint(node))
    return;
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
