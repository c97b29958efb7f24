// Copyright Orvo Studio authors.
#ifndef SKIASG_IMAGE_NODE_H_
#define SKIASG_IMAGE_NODE_H_

// The public image node (QSGImageNode): a textured quad kept as Qt geometry
// and texture materials, filled from a target rectangle, a source rectangle in
// texture pixels (empty: the whole texture) and mirroring. It does not draw
// itself: the retained core draws it through a geometry snapshot; the
// immediate renderer skips it.
//
// Threading: the scene graph's render thread.
// Ownership: owns its texture only when told so (setOwnsTexture).

#include <QtQuick/QSGGeometry>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGTextureMaterial>

namespace SkiaSG {

class ImageNode : public QSGImageNode {
 public:
  ImageNode();
  ~ImageNode() override;

  void setRect(const QRectF& rect) override;
  QRectF rect() const override { return m_rect; }
  void setSourceRect(const QRectF& rect) override;
  QRectF sourceRect() const override { return m_sourceRect; }
  void setTexture(QSGTexture* texture) override;
  QSGTexture* texture() const override { return m_texture; }
  void setFiltering(QSGTexture::Filtering filtering) override;
  QSGTexture::Filtering filtering() const override { return m_filtering; }
  void setMipmapFiltering(QSGTexture::Filtering filtering) override;
  QSGTexture::Filtering mipmapFiltering() const override { return m_mipmapFiltering; }
  void setAnisotropyLevel(QSGTexture::AnisotropyLevel level) override;
  QSGTexture::AnisotropyLevel anisotropyLevel() const override { return m_anisotropyLevel; }
  void setTextureCoordinatesTransform(TextureCoordinatesTransformMode mode) override;
  TextureCoordinatesTransformMode textureCoordinatesTransform() const override {
    return m_transformMode;
  }
  void setOwnsTexture(bool owns) override { m_ownsTexture = owns; }
  bool ownsTexture() const override { return m_ownsTexture; }

  QRectF bounds() const { return m_rect.normalized(); }
  bool isOpaque() const { return m_texture && !m_texture->hasAlphaChannel(); }

  // The normalised texture rectangle that the quad shows.
  QRectF textureRect() const;

 private:
  void rebuild();
  void updateMaterialFiltering();

  QRectF m_rect;
  QRectF m_sourceRect;
  QSGTexture* m_texture = nullptr;
  QSGTexture::Filtering m_filtering = QSGTexture::Linear;
  QSGTexture::Filtering m_mipmapFiltering = QSGTexture::None;
  QSGTexture::AnisotropyLevel m_anisotropyLevel = QSGTexture::AnisotropyNone;
  TextureCoordinatesTransformMode m_transformMode;
  bool m_ownsTexture = false;
  QSGGeometry m_geometry;
  QSGTextureMaterial m_material;
  QSGOpaqueTextureMaterial m_opaqueMaterial;
};

}  // namespace SkiaSG

#endif  // SKIASG_IMAGE_NODE_H_
