// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_LAYER_H_
#define SG2_SOFTWARE_LAYER_H_

// An offscreen layer on the software path (ShaderEffectSource, item layers):
// renders a subtree into a pixmap with a renderer of its own, when the
// subtree changed and the layer is live or an update was scheduled.
//
// Threading: GUI thread.
// Ownership: borrows the subtree's root node and the render context.

#include <memory>

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtGui/QPixmap>

namespace sg2::software {

class RenderContext;
class Renderer;

class Layer : public QSGLayer {
  Q_OBJECT

 public:
  explicit Layer(RenderContext* context);
  ~Layer() override;

  qint64 comparisonKey() const override;
  QSize textureSize() const override;
  bool hasAlphaChannel() const override;
  bool hasMipmaps() const override;
  bool updateTexture() override;

  void setItem(QSGNode* item) override;
  void setRect(const QRectF& rect) override;
  void setSize(const QSize& size) override;
  void scheduleUpdate() override;
  QImage toImage() const override;
  void setLive(bool live) override;
  void setRecursive(bool recursive) override;
  void setFormat(Format format) override;
  void setHasMipmaps(bool mipmap) override;
  void setDevicePixelRatio(qreal ratio) override;
  void setMirrorHorizontal(bool mirror) override;
  void setMirrorVertical(bool mirror) override;
  void setSamples(int samples) override;
  void markDirtyTexture() override;
  void invalidated() override;

  const QPixmap& pixmap() const { return pixmap_; }

 private:
  void Grab();

  RenderContext* const context_;
  std::unique_ptr<Renderer> renderer_;
  QSGNode* item_ = nullptr;
  QRectF rect_;
  QSize size_;
  QPixmap pixmap_;
  qreal device_pixel_ratio_ = 1;
  bool mirror_horizontal_ = false;
  bool mirror_vertical_ = false;
  bool live_ = true;
  bool grab_ = true;
  bool dirty_texture_ = true;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_LAYER_H_
