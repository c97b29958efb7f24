// Copyright Orvo Studio authors.
#include "SkiaSG/internal_image_node.h"

#include <QtQuick/private/qsgplaintexture_p.h>
#include <QtQuick/QSGTextureMaterial>

#include "SkiaSG/geometry_render_node.h"
#include "SkiaSG/image_conversion.h"
#include "SkiaSG/layer.h"
#include "SkiaSG/texture.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "modules/sksg/include/SkSGClipEffect.h"
#include "modules/sksg/include/SkSGRect.h"

namespace SkiaSG {

namespace {

SkRect ToSkRect(const QRectF& r) {
  return SkRect::MakeXYWH(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
}

}  // namespace

InternalImageNode::InternalImageNode(bool retained)
    : m_image(sksg::Image::Make(nullptr)),
      m_matrix(sksg::Matrix<SkMatrix>::Make(SkMatrix::I())),
      m_transformEffect(sksg::TransformEffect::Make(m_image, m_matrix)),
      m_emptyGroup(sksg::Group::Make()),
      m_retainedCore(retained) {
  m_image->setSamplingOptions(SkSamplingOptions(SkFilterMode::kLinear));
  m_image->setAntiAlias(!retained);
  setMaterial(&m_nullMaterial);
}

InternalImageNode::~InternalImageNode() = default;

void InternalImageNode::updateSampling(SkFilterMode filter, SkMipmapMode mipmap) {
  m_image->setSamplingOptions(SkSamplingOptions(filter, mipmap));
}

void InternalImageNode::setFiltering(QSGTexture::Filtering filtering) {
  if (m_retainedCore && filtering == m_filtering)
    return;
  m_filtering = filtering;
  updateSampling(filtering == QSGTexture::Linear ? SkFilterMode::kLinear : SkFilterMode::kNearest,
                 m_image->getSamplingOptions().mipmap);
  if (m_retainedCore)
    markDirty(DirtyMaterial);
}

void InternalImageNode::setMipmapFiltering(QSGTexture::Filtering filtering) {
  if (m_retainedCore && filtering == m_mipmapFiltering)
    return;
  m_mipmapFiltering = filtering;
  const SkMipmapMode mipmap = filtering == QSGTexture::Linear    ? SkMipmapMode::kLinear
                              : filtering == QSGTexture::Nearest ? SkMipmapMode::kNearest
                                                                 : SkMipmapMode::kNone;
  updateSampling(m_image->getSamplingOptions().filter, mipmap);
  if (m_retainedCore)
    markDirty(DirtyMaterial);
}

void InternalImageNode::setHorizontalWrapMode(QSGTexture::WrapMode wrapMode) {
  if (wrapMode == m_horizontalWrapMode)
    return;
  m_horizontalWrapMode = wrapMode;
  markDirty(DirtyMaterial);
}

void InternalImageNode::setVerticalWrapMode(QSGTexture::WrapMode wrapMode) {
  if (wrapMode == m_verticalWrapMode)
    return;
  m_verticalWrapMode = wrapMode;
  markDirty(DirtyMaterial);
}

void InternalImageNode::updateMaterialAntialiasing() {
  if (m_retainedCore)
    m_image->setAntiAlias(m_antialiasing);
}

void InternalImageNode::setMaterialTexture(QSGTexture* texture) {
  m_materialTexture = texture;
}

QSGTexture* InternalImageNode::materialTexture() const {
  return m_materialTexture.data();
}

bool InternalImageNode::canUseDirectImageNode(const QSGTexture& texture) const {
  const QRectF unit(0, 0, 1, 1);
  return m_targetRect == m_innerTargetRect && m_innerSourceRect == unit &&
         m_subSourceRect == unit && !m_mirrorHorizontally && !m_mirrorVertically &&
         m_horizontalWrapMode == QSGTexture::ClampToEdge &&
         m_verticalWrapMode == QSGTexture::ClampToEdge &&
         texture.normalizedTextureSubRect() == unit;
}

int64_t InternalImageNode::imageKey(QSGTexture* texture, const sk_sp<SkImage>& image) {
  if (auto* plain = qobject_cast<QSGPlainTexture*>(texture))
    return plain->image().cacheKey();
  return image ? image->uniqueID() : 0;
}

void InternalImageNode::updateImage(sksg::Image& image, SkiaGpuContext*) {
  QSGTexture* texture = materialTexture();
  if (auto* layer = qobject_cast<Layer*>(texture)) {
    // A layer that did not grab since the last frame keeps showing its last
    // tree (a layer that is not live grabs only when asked).
    if (sk_sp<sksg::RenderNode> nodes = layer->takeRenderNodes())
      m_layerRenderNode = std::move(nodes);
    else if (m_imageTexture != texture || !layer->hasContent())
      m_layerRenderNode.reset();
    m_layerRect = layer->rect();
    image.setImage(nullptr);
    m_imageTexture = texture;
    m_imageKey = 0;
    return;
  }
  m_layerRenderNode.reset();
  sk_sp<SkImage> sk_image;
  if (!texture) {
    sk_image = nullptr;
  } else if (auto* plain = qobject_cast<QSGPlainTexture*>(texture)) {
    const int64_t key = plain->image().cacheKey();
    if (m_imageTexture == texture && key == m_imageKey && image.getImage())
      sk_image = image.getImage();
    else
      sk_image = toSkImage(plain->image());
    m_imageKey = key;
  } else if (auto* ours = qobject_cast<Texture*>(texture)) {
    sk_image = ours->skImage();
    m_imageKey = 0;
  } else {
    if (m_imageTexture != texture)
      LOG(WARNING) << "QSGTexture does not publish a CPU image to the Skia renderer";
    m_imageTexture = texture;
    m_imageKey = 0;
    image.setImage(nullptr);
    return;
  }
  if (!texture)
    m_imageKey = 0;
  m_imageTexture = texture;
  image.setImage(std::move(sk_image));
}

void InternalImageNode::invalidate() {
  TRACE_EVENT0("renderer", "InternalImageNode::invalidate");
  m_image->setImage(nullptr);
  m_imageTexture = nullptr;
  m_imageKey = 0;
  m_layerRenderNode.reset();
  m_geometryRenderNode.reset();
  m_geometryKey.reset();
}

sk_sp<sksg::RenderNode> InternalImageNode::skNode(SkiaGpuContext* gpuContext) {
  updateImage(*m_image, gpuContext);
  if (m_layerRenderNode)
    return finalizeLayerNode();
  const sk_sp<SkImage>& image = m_image->getImage();
  if (!image)
    return m_emptyGroup;
  QSGTexture* texture = materialTexture();
  // Frame nodes that put their own images in have no texture to describe a
  // geometry: they draw the whole image into the target.
  if (!texture || canUseDirectImageNode(*texture))
    return finalizeNode();
  return finalizeGeometryNode(texture, image);
}

sk_sp<sksg::RenderNode> InternalImageNode::finalizeNode() {
  TRACE_EVENT0("renderer", "InternalImageNode::finalizeNode");
  const sk_sp<SkImage>& image = m_image->getImage();
  SkMatrix matrix = SkMatrix::Scale(float(m_targetRect.width() / image->width()),
                                    float(m_targetRect.height() / image->height()));
  matrix.postTranslate(float(m_targetRect.x()), float(m_targetRect.y()));
  m_matrix->setMatrix(matrix);
  return m_transformEffect;
}

sk_sp<sksg::RenderNode> InternalImageNode::finalizeGeometryNode(QSGTexture* texture,
                                                                const sk_sp<SkImage>& image) {
  TRACE_EVENT0("renderer", "InternalImageNode::finalizeGeometryNode");
  GeometrySnapshotKey key{m_targetRect,
                          m_innerTargetRect,
                          m_innerSourceRect,
                          m_subSourceRect,
                          texture->normalizedTextureSubRect(),
                          imageKey(texture, image),
                          m_filtering,
                          m_mipmapFiltering,
                          m_horizontalWrapMode,
                          m_verticalWrapMode,
                          bool(m_mirrorHorizontally),
                          bool(m_mirrorVertically),
                          bool(m_antialiasing)};
  if (m_geometryRenderNode && m_geometryKey && *m_geometryKey == key)
    return m_geometryRenderNode;
  if (!m_geometryKey || m_geometryKey->textureSubRect != key.textureSubRect)
    m_dirtyGeometry = true;
  QSGBasicInternalImageNode::update();

  QSGTextureMaterial material;
  material.setTexture(texture);
  material.setFiltering(m_filtering);
  material.setMipmapFiltering(m_mipmapFiltering);
  // The material keeps one bit per wrap mode: mirrored repeat arrives as
  // repeat.
  material.setHorizontalWrapMode(QSGTexture::WrapMode(m_horizontalWrapMode & 1));
  material.setVerticalWrapMode(QSGTexture::WrapMode(m_verticalWrapMode & 1));
  GeometrySnapshotError error;
  m_geometryRenderNode = GeometryRenderNode::Make(*geometry(), material, &error);
  m_geometryKey = key;
  if (!m_geometryRenderNode) {
    LOG(WARNING) << "Failed to snapshot QQuick image geometry: "
                 << GeometrySnapshotErrorString(error);
    m_geometryKey.reset();
    return m_emptyGroup;
  }
  return m_geometryRenderNode;
}

sk_sp<sksg::RenderNode> InternalImageNode::finalizeLayerNode() const {
  if (m_layerRect.isEmpty() || m_targetRect.isEmpty())
    return m_emptyGroup;
  const SkRect target = ToSkRect(m_targetRect);
  const SkMatrix matrix = SkMatrix::RectToRect(ToSkRect(m_layerRect), target);
  sk_sp<sksg::RenderNode> node = m_layerRenderNode;
  if (!matrix.isIdentity())
    node = sksg::TransformEffect::Make(std::move(node), matrix);
  return sksg::ClipEffect::Make(std::move(node), sksg::Rect::Make(target));
}

}  // namespace SkiaSG
