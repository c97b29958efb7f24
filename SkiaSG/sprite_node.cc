// Copyright Orvo Studio authors.
#include "SkiaSG/sprite_node.h"

namespace SkiaSG {

SpriteNode::SpriteNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4) {
  m_materials.setFiltering(m_filtering);
  rebuildQuad();
  setGeometry(&m_geometry);
  m_materials.installOn(*this);
#ifdef QSG_RUNTIME_DESCRIPTION
  qsgnode_set_description(this, QStringLiteral("SkiaSG public sprite"));
#endif
}

SpriteNode::~SpriteNode() = default;

void SpriteNode::setTexture(QSGTexture* texture) {
  if (!m_materials.setTexture(texture))
    return;
  m_geometryDirty = true;
  markDirty(DirtyMaterial);
}

void SpriteNode::setTime(float time) {
  m_time = time;
  m_geometryDirty = true;
}

void SpriteNode::setSourceA(const QPoint& source) {
  m_sourceA = source;
  m_geometryDirty = true;
}

void SpriteNode::setSourceB(const QPoint& source) {
  m_sourceB = source;
  m_geometryDirty = true;
}

void SpriteNode::setSpriteSize(const QSize& size) {
  m_spriteSize = size;
  m_geometryDirty = true;
}

void SpriteNode::setSheetSize(const QSize& size) {
  m_sheetSize = size;
  m_geometryDirty = true;
}

void SpriteNode::setSize(const QSizeF& size) {
  m_size = size;
  m_geometryDirty = true;
}

void SpriteNode::setFiltering(QSGTexture::Filtering filtering) {
  if (m_filtering == filtering)
    return;
  m_filtering = filtering;
  m_materials.setFiltering(filtering);
  markDirty(DirtyMaterial);
}

void SpriteNode::update() {
  if (!m_geometryDirty)
    return;
  rebuildQuad();
  m_geometryDirty = false;
  markDirty(DirtyGeometry);
}

void SpriteNode::rebuildQuad() {
  QRectF texture_rect(0, 0, 0, 0);
  const QSGTexture* texture = m_materials.texture();
  if (texture && m_spriteSize.width() > 0 && m_spriteSize.height() > 0 && m_sheetSize.width() > 0 &&
      m_sheetSize.height() > 0) {
    const QRectF sub = texture->normalizedTextureSubRect();
    const double sx = sub.width() / m_sheetSize.width();
    const double sy = sub.height() / m_sheetSize.height();
    texture_rect = QRectF(m_sourceA.x() * sx + sub.x(), m_sourceA.y() * sy + sub.y(),
                          m_spriteSize.width() * sx, m_spriteSize.height() * sy);
  }
  QSGGeometry::updateTexturedRectGeometry(
      &m_geometry, QRectF(0, 0, m_size.width(), m_size.height()), texture_rect);
}

}  // namespace SkiaSG
