// Copyright Orvo Studio authors.
#include "SkiaSG/nine_patch_node.h"

namespace SkiaSG {

namespace {

constexpr int kVertexCount = 16;
constexpr int kIndexCount = 54;

}  // namespace

NinePatchNode::NinePatchNode()
    : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(),
                 kVertexCount,
                 kIndexCount,
                 QSGGeometry::UnsignedShortType) {
  m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
  // Each of the 9 cells, row by row, as two triangles.
  quint16* indices = m_geometry.indexDataAsUShort();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const quint16 v = static_cast<quint16>(4 * r + c);
      const quint16 cell[6] = {
          v, quint16(v + 4), quint16(v + 1), quint16(v + 1), quint16(v + 4), quint16(v + 5)};
      for (quint16 index : cell)
        *indices++ = index;
    }
  }
  rebuildGeometry();
  setGeometry(&m_geometry);
  m_materials.installOn(*this);
#ifdef QSG_RUNTIME_DESCRIPTION
  qsgnode_set_description(this, QStringLiteral("SkiaSG public nine patch"));
#endif
}

NinePatchNode::~NinePatchNode() = default;

void NinePatchNode::setTexture(QSGTexture* texture) {
  if (m_materials.setTexture(texture))
    markDirty(DirtyMaterial);
}

void NinePatchNode::setBounds(const QRectF& bounds) {
  if (m_bounds == bounds)
    return;
  m_bounds = bounds;
  markDirty(DirtyGeometry);
}

void NinePatchNode::setDevicePixelRatio(qreal ratio) {
  Q_ASSERT_X(ratio > 0, "NinePatchNode", "device pixel ratio must be positive");
  if (qFuzzyCompare(m_devicePixelRatio, ratio))
    return;
  m_devicePixelRatio = ratio;
  markDirty(DirtyGeometry);
}

void NinePatchNode::setPadding(qreal left, qreal top, qreal right, qreal bottom) {
  const QMarginsF padding(left, top, right, bottom);
  if (m_padding == padding)
    return;
  m_padding = padding;
  markDirty(DirtyGeometry);
}

void NinePatchNode::update() {
  rebuildGeometry();
  markDirty(DirtyGeometry | DirtyMaterial);
}

void NinePatchNode::rebuildGeometry() {
  Q_ASSERT_X(m_geometry.vertexCount() == kVertexCount, "NinePatchNode", "16 vertices");
  const float xs[4] = {float(m_bounds.left()), float(m_bounds.left() + m_padding.left()),
                       float(m_bounds.right() - m_padding.right()), float(m_bounds.right())};
  const float ys[4] = {float(m_bounds.top()), float(m_bounds.top() + m_padding.top()),
                       float(m_bounds.bottom() - m_padding.bottom()), float(m_bounds.bottom())};
  float us[4] = {0, 0, 0, 0};
  float vs[4] = {0, 0, 0, 0};
  const QSGTexture* texture = m_materials.texture();
  if (texture && texture->textureSize().width() > 0 && texture->textureSize().height() > 0) {
    Q_ASSERT_X(m_devicePixelRatio > 0, "NinePatchNode", "device pixel ratio must be positive");
    const QRectF tc = texture->normalizedTextureSubRect();
    const QSizeF points = QSizeF(texture->textureSize()) / m_devicePixelRatio;
    const double kx = tc.width() / points.width();
    const double ky = tc.height() / points.height();
    us[0] = float(tc.left());
    us[1] = float(tc.left() + m_padding.left() * kx);
    us[2] = float(tc.right() - m_padding.right() * kx);
    us[3] = float(tc.right());
    vs[0] = float(tc.top());
    vs[1] = float(tc.top() + m_padding.top() * ky);
    vs[2] = float(tc.bottom() - m_padding.bottom() * ky);
    vs[3] = float(tc.bottom());
  }
  QSGGeometry::TexturedPoint2D* vertices = m_geometry.vertexDataAsTexturedPoint2D();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      vertices[4 * r + c].set(xs[c], ys[r], us[c], vs[r]);
  }
}

}  // namespace SkiaSG
