// Copyright Orvo Studio authors.
#include "SkiaSG/image_node.h"

#include <cmath>

namespace SkiaSG {

ImageNode::ImageNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4) {
  updateMaterialFiltering();
  rebuild();
  setGeometry(&m_geometry);
  setMaterial(&m_material);
  setOpaqueMaterial(&m_opaqueMaterial);
#ifdef QSG_RUNTIME_DESCRIPTION
  qsgnode_set_description(this, QStringLiteral("SkiaSG public image"));
#endif
}

ImageNode::~ImageNode() {
  if (m_ownsTexture)
    delete m_texture;
}

void ImageNode::setRect(const QRectF& rect) {
  if (m_rect == rect)
    return;
  m_rect = rect;
  rebuild();
  markDirty(DirtyGeometry);
}

void ImageNode::setSourceRect(const QRectF& rect) {
  if (m_sourceRect == rect)
    return;
  m_sourceRect = rect;
  rebuild();
  markDirty(DirtyGeometry);
}

void ImageNode::setTextureCoordinatesTransform(TextureCoordinatesTransformMode mode) {
  if (m_transformMode == mode)
    return;
  m_transformMode = mode;
  rebuild();
  markDirty(DirtyGeometry);
}

void ImageNode::setTexture(QSGTexture* texture) {
  // Qt Quick may hand the same texture object after changing its contents,
  // so this always rebuilds.
  if (m_ownsTexture && m_texture != texture)
    delete m_texture;
  m_texture = texture;
  m_material.setTexture(texture);
  m_opaqueMaterial.setTexture(texture);
  rebuild();
  markDirty(DirtyGeometry | DirtyMaterial);
}

void ImageNode::setFiltering(QSGTexture::Filtering filtering) {
  if (m_filtering == filtering)
    return;
  m_filtering = filtering;
  updateMaterialFiltering();
  markDirty(DirtyMaterial);
}

void ImageNode::setMipmapFiltering(QSGTexture::Filtering filtering) {
  if (m_mipmapFiltering == filtering)
    return;
  m_mipmapFiltering = filtering;
  updateMaterialFiltering();
  markDirty(DirtyMaterial);
}

void ImageNode::setAnisotropyLevel(QSGTexture::AnisotropyLevel level) {
  if (m_anisotropyLevel == level)
    return;
  m_anisotropyLevel = level;
  updateMaterialFiltering();
  markDirty(DirtyMaterial);
}

void ImageNode::updateMaterialFiltering() {
  for (QSGOpaqueTextureMaterial* material :
       {static_cast<QSGOpaqueTextureMaterial*>(&m_material), &m_opaqueMaterial}) {
    material->setFiltering(m_filtering);
    material->setMipmapFiltering(m_mipmapFiltering);
    material->setAnisotropyLevel(m_anisotropyLevel);
  }
}

QRectF ImageNode::textureRect() const {
  if (!m_texture)
    return QRectF();
  const QSize size = m_texture->textureSize();
  if (size.width() <= 0 || size.height() <= 0)
    return QRectF();
  QRectF source = m_sourceRect;
  if (std::abs(source.width()) < 1e-12 || std::abs(source.height()) < 1e-12)
    source = QRectF(0, 0, size.width(), size.height());
  double left = source.left(), right = source.right();
  double top = source.top(), bottom = source.bottom();
  if (m_transformMode & MirrorHorizontally)
    std::swap(left, right);
  if (m_transformMode & MirrorVertically)
    std::swap(top, bottom);
  const QRectF sub = m_texture->normalizedTextureSubRect();
  return QRectF(
      left / size.width() * sub.width() + sub.x(), top / size.height() * sub.height() + sub.y(),
      (right - left) / size.width() * sub.width(), (bottom - top) / size.height() * sub.height());
}

void ImageNode::rebuild() {
  QSGGeometry::updateTexturedRectGeometry(&m_geometry, m_rect, textureRect());
}

}  // namespace SkiaSG
