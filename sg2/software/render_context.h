// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_RENDER_CONTEXT_H_
#define SG2_SOFTWARE_RENDER_CONTEXT_H_

// The render context of one software window: makes its renderer and its
// pixmap textures, and knows the painter of the render in progress, which
// render nodes ask for through the renderer interface.
//
// Threading: GUI thread.
// Ownership: owned by the window's private object.

#include <QtQuick/private/qsgcontext_p.h>

class QPainter;

namespace sg2::software {

class RenderContext : public QSGRenderContext {
  Q_OBJECT

 public:
  explicit RenderContext(QSGContext* context);
  ~RenderContext() override;

  // Makes the context valid on first use and tells the window.
  void InitializeIfNeeded();

  bool isValid() const override;
  void initialize(const InitParams* params) override;
  void invalidate() override;
  void renderNextFrame(QSGRenderer* renderer) override;
  QSGTexture* createTexture(const QImage& image, uint flags = CreateTexture_Alpha) const override;
  QSGRenderer* createRenderer(QSGRendererInterface::RenderMode mode) override;
  int maxTextureSize() const override;

  // The painter of the render in progress, or null between renders.
  QPainter* active_painter() const { return active_painter_; }

  // Makes `painter` the active one for its lifetime (renders nest: a layer
  // renders inside its window's render).
  class ActivePainterScope {
   public:
    ActivePainterScope(RenderContext* context, QPainter* painter);
    ~ActivePainterScope();
    ActivePainterScope(const ActivePainterScope&) = delete;
    ActivePainterScope& operator=(const ActivePainterScope&) = delete;

   private:
    RenderContext* const context_;
    QPainter* const previous_;
  };

 private:
  bool valid_ = false;
  QPainter* active_painter_ = nullptr;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_RENDER_CONTEXT_H_
