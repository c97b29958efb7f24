// Copyright Orvo Studio authors.
#include "sg2/software/image_node.h"

#include <QtGui/QPainter>

#include "sg2/software/painting.h"

namespace sg2::software {

ImageNode::ImageNode() = default;

ImageNode::~ImageNode() {
  if (owns_texture_)
    delete texture_;
}

void ImageNode::setRect(const QRectF& rect) {
  rect_ = rect;
  markDirty(DirtyGeometry);
}

QRectF ImageNode::rect() const {
  return rect_;
}

void ImageNode::setSourceRect(const QRectF& rect) {
  source_rect_ = rect;
  markDirty(DirtyGeometry);
}

QRectF ImageNode::sourceRect() const {
  return source_rect_;
}

void ImageNode::setTexture(QSGTexture* texture) {
  if (texture_ == texture)
    return;
  if (owns_texture_)
    delete texture_;
  texture_ = texture;
  // A texture set without a section shows whole.
  if (source_rect_.isNull() && texture)
    source_rect_ = QRectF(QPointF(0, 0), texture->textureSize());
  markDirty(DirtyMaterial);
}

QSGTexture* ImageNode::texture() const {
  return texture_;
}

void ImageNode::setFiltering(QSGTexture::Filtering filtering) {
  filtering_ = filtering;
  markDirty(DirtyMaterial);
}

QSGTexture::Filtering ImageNode::filtering() const {
  return filtering_;
}

void ImageNode::setMipmapFiltering(QSGTexture::Filtering filtering) {
  mipmap_filtering_ = filtering;
}

QSGTexture::Filtering ImageNode::mipmapFiltering() const {
  return mipmap_filtering_;
}

void ImageNode::setAnisotropyLevel(QSGTexture::AnisotropyLevel level) {
  anisotropy_ = level;
}

QSGTexture::AnisotropyLevel ImageNode::anisotropyLevel() const {
  return anisotropy_;
}

void ImageNode::setTextureCoordinatesTransform(TextureCoordinatesTransformMode mode) {
  transform_ = mode;
  markDirty(DirtyMaterial);
}

QSGImageNode::TextureCoordinatesTransformMode ImageNode::textureCoordinatesTransform() const {
  return transform_;
}

void ImageNode::setOwnsTexture(bool owns) {
  owns_texture_ = owns;
}

bool ImageNode::ownsTexture() const {
  return owns_texture_;
}

void ImageNode::Paint(QPainter* painter) {
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, filtering_ == QSGTexture::Linear);
  DrawImageSection(painter, rect_, ImageForTexture(texture_), source_rect_,
                   transform_.testFlag(MirrorHorizontally), transform_.testFlag(MirrorVertically));
  painter->restore();
}

QRectF ImageNode::Bounds() const {
  return rect_;
}

}  // namespace sg2::software
