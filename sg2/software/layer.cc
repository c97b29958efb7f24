// Copyright Orvo Studio authors.
#include "sg2/software/layer.h"

#include <QtQuick/private/qsgtexture_p.h>

#include "sg2/software/render_context.h"
#include "sg2/software/renderer.h"

namespace sg2::software {

Layer::Layer(RenderContext* context) : QSGLayer(*new QSGTexturePrivate(this)), context_(context) {}

Layer::~Layer() = default;

qint64 Layer::comparisonKey() const {
  return qint64(reinterpret_cast<quintptr>(this));
}

QSize Layer::textureSize() const {
  return pixmap_.size();
}

bool Layer::hasAlphaChannel() const {
  return true;
}

bool Layer::hasMipmaps() const {
  return false;
}

bool Layer::updateTexture() {
  const bool do_grab = (live_ || grab_) && dirty_texture_;
  if (do_grab)
    Grab();
  if (grab_)
    emit scheduledUpdateCompleted();
  grab_ = false;
  return do_grab;
}

void Layer::setItem(QSGNode* item) {
  if (item_ == item)
    return;
  item_ = item;
  if (live_ && !item_)
    pixmap_ = QPixmap();
  markDirtyTexture();
}

void Layer::setRect(const QRectF& rect) {
  if (rect_ == rect)
    return;
  rect_ = rect;
  markDirtyTexture();
}

void Layer::setSize(const QSize& size) {
  if (size_ == size)
    return;
  size_ = size;
  if (live_ && size_.isNull())
    pixmap_ = QPixmap();
  markDirtyTexture();
}

void Layer::scheduleUpdate() {
  if (grab_)
    return;
  grab_ = true;
  if (dirty_texture_)
    emit updateRequested();
}

QImage Layer::toImage() const {
  return pixmap_.toImage();
}

void Layer::setLive(bool live) {
  if (live_ == live)
    return;
  live_ = live;
  if (live_ && (!item_ || size_.isNull()))
    pixmap_ = QPixmap();
  markDirtyTexture();
}

void Layer::setRecursive(bool) {}

void Layer::setFormat(Format) {}

void Layer::setHasMipmaps(bool) {}

void Layer::setDevicePixelRatio(qreal ratio) {
  device_pixel_ratio_ = ratio;
}

void Layer::setMirrorHorizontal(bool mirror) {
  mirror_horizontal_ = mirror;
}

void Layer::setMirrorVertical(bool mirror) {
  mirror_vertical_ = mirror;
}

void Layer::setSamples(int) {}

void Layer::markDirtyTexture() {
  dirty_texture_ = true;
  if (live_ || grab_)
    emit updateRequested();
}

void Layer::invalidated() {
  renderer_.reset();
}

void Layer::Grab() {
  if (!item_ || size_.isNull()) {
    pixmap_ = QPixmap();
    dirty_texture_ = false;
    return;
  }
  // The subtree of a layer hangs below a root node of its own.
  QSGNode* root = item_;
  while (root->firstChild() && root->type() != QSGNode::RootNodeType)
    root = root->firstChild();
  if (root->type() != QSGNode::RootNodeType)
    return;
  if (!renderer_) {
    renderer_.reset(
        static_cast<Renderer*>(context_->createRenderer(QSGRendererInterface::RenderMode2D)));
    connect(renderer_.get(), &QSGAbstractRenderer::sceneGraphChanged, this,
            &Layer::markDirtyTexture);
  }
  renderer_->setRootNode(static_cast<QSGRootNode*>(root));
  dirty_texture_ = false;

  if (pixmap_.size() != size_) {
    // A new pixmap has no alpha channel until it is filled with a
    // transparent colour; without one, what the subtree leaves uncovered
    // would hide whatever lies below the layer.
    pixmap_ = QPixmap(size_);
    pixmap_.fill(Qt::transparent);
  }
  pixmap_.setDevicePixelRatio(device_pixel_ratio_);
  const QRect device_rect(QPoint(0, 0), size_);
  renderer_->setDevicePixelRatio(device_pixel_ratio_);
  renderer_->setDeviceRect(device_rect);
  renderer_->setViewportRect(device_rect);
  renderer_->setProjectionMatrixToRect(rect_);
  renderer_->setClearColor(Qt::transparent);
  renderer_->SetPaintDevice(&pixmap_);
  renderer_->MarkDirty();
  // The vertical flag follows the convention of textures whose rows run
  // bottom up: layers ask for it by default and mean an upright image, so
  // the pixmap's rows, which run top down, are flipped only without it.
  renderer_->SetSourceRect(rect_, mirror_horizontal_, !mirror_vertical_);
  renderer_->renderScene();
  renderer_->SetPaintDevice(nullptr);
}

}  // namespace sg2::software
