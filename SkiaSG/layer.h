// Copyright Orvo Studio authors.
#ifndef SKIASG_LAYER_H_
#define SKIASG_LAYER_H_

// The scene-graph layer (dynamic texture) of the immediate core: what stands
// behind a ShaderEffectSource or a layered item. It never produces pixels: a
// grab renders the subtree with a renderer of its own ("LayerRenderer") into
// an sksg render tree, and the image node showing the layer takes that tree
// out (takeRenderNodes) and draws it in place of an image. toImage() is
// therefore empty.
//
// A live layer grabs on every updateTexture() (each grab marks it dirty
// again); a non-live one only after scheduleUpdate().
//
// Threading: the thread that renders the scene graph.
// Ownership: owned by its item's scene-graph machinery; owns its renderer.

#include <memory>

#include <QtQuick/private/qsgadaptationlayer_p.h>

#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

class RenderContext;
class Renderer;

class Layer : public QSGLayer {
  Q_OBJECT

 public:
  explicit Layer(QSGRenderContext* renderContext);
  ~Layer() override;

  qint64 comparisonKey() const override { return 0; }
  QSize textureSize() const override { return m_size; }
  bool hasAlphaChannel() const override { return false; }
  bool hasMipmaps() const override { return m_hasMipmaps; }
  bool updateTexture() override;

  void setItem(QSGNode* item) override;
  void setRect(const QRectF& rect) override;
  void setSize(const QSize& size) override;
  void scheduleUpdate() override;
  QImage toImage() const override { return QImage(); }
  void setLive(bool live) override;
  void setRecursive(bool recursive) override { m_recursive = recursive; }
  void setFormat(Format) override {}
  void setHasMipmaps(bool mipmap) override;
  void setDevicePixelRatio(qreal ratio) override;
  void setMirrorHorizontal(bool mirror) override;
  void setMirrorVertical(bool mirror) override;
  void setSamples(int samples) override;

  void grab();
  QRectF rect() const { return m_rect; }
  // An item and a size other than (0, 0): there is something to grab.
  bool hasContent() const;
  // Moves the last grab's tree out; the layer holds none afterwards.
  sk_sp<sksg::RenderNode> takeRenderNodes() { return std::move(m_renderNodes); }

 public slots:
  void markDirtyTexture() override;
  void invalidated() override;

 private:
  template <typename T>
  void assign(T& field, const T& value);

  RenderContext* const m_context;
  QSGNode* m_item = nullptr;
  std::unique_ptr<Renderer> m_renderer;
  QRectF m_rect;
  QSize m_size{-1, -1};
  sk_sp<sksg::RenderNode> m_renderNodes;
  bool m_hasMipmaps = false;
  qreal m_dpr = 1.0;
  bool m_mirrorHorizontal = false;
  bool m_mirrorVertical = true;
  bool m_live = true;
  bool m_grab = true;
  bool m_recursive = false;
  bool m_dirtyTexture = true;
  int m_samples = 1;
};

}  // namespace SkiaSG

#endif  // SKIASG_LAYER_H_
