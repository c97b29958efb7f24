// Copyright Orvo Studio authors.
#ifndef SKIASG_SPRITE_NODE_H_
#define SKIASG_SPRITE_NODE_H_

// The sprite node: a textured quad showing one frame of a sprite sheet.
// Source B and time are kept but the quad always shows frame A. The retained
// core draws it through a geometry snapshot; the immediate renderer skips it.
//
// Threading: the scene graph's render thread.
// Ownership: always owns its texture.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtQuick/QSGGeometry>

#include "SkiaSG/owned_texture_materials.h"

namespace SkiaSG {

class SpriteNode : public QSGSpriteNode {
 public:
  SpriteNode();
  ~SpriteNode() override;

  void setTexture(QSGTexture* texture) override;
  void setTime(float time) override;
  void setSourceA(const QPoint& source) override;
  void setSourceB(const QPoint& source) override;
  void setSpriteSize(const QSize& size) override;
  void setSheetSize(const QSize& size) override;
  void setSize(const QSizeF& size) override;
  void setFiltering(QSGTexture::Filtering filtering) override;
  void update() override;

  QSGTexture* texture() const { return m_materials.texture(); }
  float time() const { return m_time; }
  QPoint sourceA() const { return m_sourceA; }
  QPoint sourceB() const { return m_sourceB; }
  QSize spriteSize() const { return m_spriteSize; }
  QSize sheetSize() const { return m_sheetSize; }
  QSizeF size() const { return m_size; }
  QSGTexture::Filtering filtering() const { return m_filtering; }
  bool isGeometryDirty() const { return m_geometryDirty; }
  QRectF bounds() const { return QRectF(QPointF(0, 0), m_size).normalized(); }
  bool isOpaque() const { return texture() && !texture()->hasAlphaChannel(); }

 private:
  void rebuildQuad();

  QPoint m_sourceA;
  QPoint m_sourceB;
  QSize m_spriteSize{-1, -1};
  QSize m_sheetSize{64, 64};
  QSizeF m_size{-1, -1};
  float m_time = 0;
  QSGTexture::Filtering m_filtering = QSGTexture::Linear;
  bool m_geometryDirty = true;
  QSGGeometry m_geometry;
  OwnedTextureMaterials m_materials;
};

}  // namespace SkiaSG

#endif  // SKIASG_SPRITE_NODE_H_
