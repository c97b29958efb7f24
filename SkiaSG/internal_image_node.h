// Copyright Orvo Studio authors.
#ifndef SKIASG_INTERNAL_IMAGE_NODE_H_
#define SKIASG_INTERNAL_IMAGE_NODE_H_

// The node Qt Quick's image items fill: a texture, target and inner
// rectangles, a sub-source rectangle, mirroring, sampling and wrap modes. Qt's
// QSGBasicInternalImageNode keeps that state and computes the textured
// geometry; this class adds a small sksg tree of its own, handed to the
// renderers by skNode().
//
// Two roads: a plain full-texture image draws through one persistent
// transform over an sksg::Image (only its matrix changes between frames);
// anything else (an atlas sub-texture, borders, a cropped, tiled or mirrored
// source, repeat wrapping) draws a snapshot of the node's geometry, rebuilt
// only when one of its inputs changes. Both cores take these roads, so a crop
// holds on every frame and tiling and mirroring draw. A layer's texture draws
// the layer's own render tree, mapped from the layer's rectangle onto the
// target and clipped to it; a layer that did not grab again keeps showing its
// last tree.
//
// A plain texture's image is converted (sharing its pixels, described by its
// real format and row length) only when the texture object or its image
// changes.
//
// It is also a base class: video and browser frame nodes replace
// updateImage() to put their frames into the node's sksg::Image.
//
// Threading: the thread that renders the scene graph; the render nodes it
// hands out are used there and may outlive the node.

#include <optional>

#include <QtQuick/private/qsgbasicinternalimagenode_p.h>
#include <QtCore/QPointer>

#include "SkiaSG/null_material.h"
#include "include/core/SkImage.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGGroup.h"
#include "modules/sksg/include/SkSGImage.h"
#include "modules/sksg/include/SkSGMatrix.h"
#include "modules/sksg/include/SkSGTransformEffect.h"

class SkiaGpuContext;

namespace SkiaSG {

class InternalImageNode : public QSGBasicInternalImageNode {
 public:
  explicit InternalImageNode(bool retained);
  ~InternalImageNode() override;

  void setMipmapFiltering(QSGTexture::Filtering filtering) override;
  void setFiltering(QSGTexture::Filtering filtering) override;
  void setHorizontalWrapMode(QSGTexture::WrapMode wrapMode) override;
  void setVerticalWrapMode(QSGTexture::WrapMode wrapMode) override;

  // The render node for this frame. `gpuContext` may be null.
  sk_sp<sksg::RenderNode> skNode(SkiaGpuContext* gpuContext);

  // Puts the current frame's SkImage into `image`. Subclasses replace it;
  // whatever it leaves in `image` is drawn.
  virtual void updateImage(sksg::Image& image, SkiaGpuContext* gpuContext);
  // Drops the image and every cache.
  virtual void invalidate();

  bool canUseDirectImageNode(const QSGTexture& texture) const;
  static int64_t imageKey(QSGTexture* texture, const sk_sp<SkImage>& image);

 protected:
  void updateMaterialAntialiasing() override;
  void setMaterialTexture(QSGTexture* texture) override;
  QSGTexture* materialTexture() const override;
  bool updateMaterialBlending() override { return false; }
  bool supportsWrap(const QSize&) const override { return true; }

 private:
  struct GeometrySnapshotKey {
    QRectF targetRect, innerTargetRect, innerSourceRect, subSourceRect, textureSubRect;
    int64_t imageKey = 0;
    int filtering = 0, mipmapFiltering = 0, horizontalWrapMode = 0, verticalWrapMode = 0;
    bool mirrorHorizontally = false, mirrorVertically = false, antialiasing = false;
    bool operator==(const GeometrySnapshotKey&) const = default;
  };

  sk_sp<sksg::RenderNode> finalizeNode();
  sk_sp<sksg::RenderNode> finalizeGeometryNode(QSGTexture* texture, const sk_sp<SkImage>& image);
  sk_sp<sksg::RenderNode> finalizeLayerNode() const;
  void updateSampling(SkFilterMode filter, SkMipmapMode mipmap);

  const sk_sp<sksg::Image> m_image;
  const sk_sp<sksg::Matrix<SkMatrix>> m_matrix;
  const sk_sp<sksg::TransformEffect> m_transformEffect;
  const sk_sp<sksg::Group> m_emptyGroup;
  QPointer<QSGTexture> m_materialTexture;
  QPointer<QSGTexture> m_imageTexture;
  sk_sp<sksg::RenderNode> m_layerRenderNode;
  QRectF m_layerRect;
  sk_sp<sksg::RenderNode> m_geometryRenderNode;
  std::optional<GeometrySnapshotKey> m_geometryKey;
  int64_t m_imageKey = 0;
  QSGTexture::Filtering m_filtering = QSGTexture::Linear;
  QSGTexture::Filtering m_mipmapFiltering = QSGTexture::None;
  QSGTexture::WrapMode m_horizontalWrapMode = QSGTexture::ClampToEdge;
  QSGTexture::WrapMode m_verticalWrapMode = QSGTexture::ClampToEdge;
  const bool m_retainedCore;
  NullMaterial m_nullMaterial;
};

}  // namespace SkiaSG

#endif  // SKIASG_INTERNAL_IMAGE_NODE_H_
