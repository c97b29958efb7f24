// Copyright Orvo Studio authors.
#ifndef SKIASG_NINE_PATCH_NODE_H_
#define SKIASG_NINE_PATCH_NODE_H_

// The public nine-patch node (QSGNinePatchNode): a 4 x 4 vertex grid over a
// texture whose padding stays unscaled. Kept as Qt geometry and materials; the
// geometry is rebuilt by update(). The retained core draws it through a
// geometry snapshot; the immediate renderer skips it.
//
// Threading: the scene graph's render thread.
// Ownership: always owns its texture.

#include <QtCore/QMarginsF>
#include <QtQuick/QSGGeometry>
#include <QtQuick/QSGNinePatchNode>

#include "SkiaSG/owned_texture_materials.h"

namespace SkiaSG {

class NinePatchNode : public QSGNinePatchNode {
 public:
  NinePatchNode();
  ~NinePatchNode() override;

  void setTexture(QSGTexture* texture) override;
  void setBounds(const QRectF& bounds) override;
  void setDevicePixelRatio(qreal ratio) override;
  void setPadding(qreal left, qreal top, qreal right, qreal bottom) override;
  void update() override;

  QSGTexture* texture() const { return m_materials.texture(); }
  QRectF bounds() const { return m_bounds.normalized(); }
  QMarginsF padding() const { return m_padding; }
  qreal devicePixelRatio() const { return m_devicePixelRatio; }
  bool isOpaque() const { return texture() && !texture()->hasAlphaChannel(); }

 private:
  void rebuildGeometry();

  QRectF m_bounds;
  QMarginsF m_padding;
  qreal m_devicePixelRatio = 1.0;
  QSGGeometry m_geometry;
  OwnedTextureMaterials m_materials;
};

}  // namespace SkiaSG

#endif  // SKIASG_NINE_PATCH_NODE_H_
