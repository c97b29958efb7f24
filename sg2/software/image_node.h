// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_IMAGE_NODE_H_
#define SG2_SOFTWARE_IMAGE_NODE_H_

// A textured rectangle made through the public node factory
// (QQuickWindow::createImageNode()) on the software path.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.
// Ownership: owns the texture only when told to (setOwnsTexture).

#include <QtQuick/QSGImageNode>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class ImageNode : public QSGImageNode, public PaintedNode {
 public:
  ImageNode();
  ~ImageNode() override;

  void setRect(const QRectF& rect) override;
  QRectF rect() const override;
  void setSourceRect(const QRectF& rect) override;
  QRectF sourceRect() const override;
  void setTexture(QSGTexture* texture) override;
  QSGTexture* texture() const override;
  void setFiltering(QSGTexture::Filtering filtering) override;
  QSGTexture::Filtering filtering() const override;
  void setMipmapFiltering(QSGTexture::Filtering filtering) override;
  QSGTexture::Filtering mipmapFiltering() const override;
  void setAnisotropyLevel(QSGTexture::AnisotropyLevel level) override;
  QSGTexture::AnisotropyLevel anisotropyLevel() const override;
  void setTextureCoordinatesTransform(TextureCoordinatesTransformMode mode) override;
  TextureCoordinatesTransformMode textureCoordinatesTransform() const override;
  void setOwnsTexture(bool owns) override;
  bool ownsTexture() const override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QRectF rect_;
  QRectF source_rect_;
  QSGTexture* texture_ = nullptr;
  QSGTexture::Filtering filtering_ = QSGTexture::Nearest;
  QSGTexture::Filtering mipmap_filtering_ = QSGTexture::None;
  QSGTexture::AnisotropyLevel anisotropy_ = QSGTexture::AnisotropyNone;
  TextureCoordinatesTransformMode transform_ = NoTransform;
  bool owns_texture_ = false;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_IMAGE_NODE_H_
