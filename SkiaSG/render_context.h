// Copyright Orvo Studio authors.
#ifndef SKIASG_RENDER_CONTEXT_H_
#define SKIASG_RENDER_CONTEXT_H_

// The render context and renderer interface of the Skia scene graph. It makes
// the renderer of its context's core, turns Qt images into textures (CPU
// images sharing the QImage's pixels), tells Qt Quick that it is a software
// backend, lends a QPainter to software render nodes, and draws whole frames
// for a window: into a raster surface of its own, or, for software windows,
// into the window's backing store through a BackingStorePresenter.
//
// It owns no GPU context: gpuContext() answers null here and a subclass of
// the offscreen renderer returns its shared one.
//
// Threading: every operation runs on the thread that renders the scene graph.
// Ownership: made by Context::createRenderContext() and owned by whoever asked
// for it; borrows the window (guarded), the backing store and the presenter.

#include <QtQuick/private/qsgcontext_p.h>
#include <QtCore/QPointer>
#include <QtGui/QBackingStore>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include "include/core/SkRefCnt.h"
#include "include/core/SkSurface.h"

class QPainter;
class SkiaGpuContext;

namespace SkiaSG {

class BackingStorePresenter;
class Context;

class RenderContext : public QSGRenderContext, public QSGRendererInterface {
  Q_OBJECT

 public:
  explicit RenderContext(QSGContext* context);
  ~RenderContext() override;

  bool isValid() const override { return m_valid; }
  void initialize(const InitParams* params) override;
  void invalidate() override;
  void beginNextFrame(QSGRenderer* renderer,
                      const QSGRenderTarget& renderTarget,
                      RenderPassCallback mainPassRecordingStart,
                      RenderPassCallback mainPassRecordingEnd,
                      void* callbackUserData) override;
  void renderNextFrame(QSGRenderer* renderer) override;
  void endNextFrame(QSGRenderer* renderer) override;
  QSGTexture* createTexture(const QImage& image, uint flags) const override;
  QSGRenderer* createRenderer(QSGRendererInterface::RenderMode renderMode) override;
  // Compressed textures are not made: Qt Quick then decodes the image itself.
  QSGTexture* compressedTextureForFactory(
      const QSGCompressedTextureFactory* factory) const override;
  int maxTextureSize() const override;
  virtual SkiaGpuContext* gpuContext() const;

  GraphicsApi graphicsApi() const override;
  void* getResource(QQuickWindow* window, Resource resource) const override;
  void* getResource(QQuickWindow* window, const char* resource) const override;
  ShaderType shaderType() const override;
  ShaderCompilationTypes shaderCompilationType() const override;
  ShaderSourceTypes shaderSourceType() const override;

  void initializeIfNeeded();
  // Remembers the window and, for a raster window, makes a surface of its
  // logical size; then initialises.
  void initializeForWindow(QQuickWindow* window);
  // The last frame drawn into the window's surface; null without a surface.
  QImage grab() const;
  void renderSoftwareNode(QSGRenderNode& node,
                          QPainter& painter,
                          const QSGRenderNode::RenderState& state);

  // Software windows: draw the next frame into `store` through `presenter`.
  void prepareWindowPresentation(QQuickWindow* window,
                                 QBackingStore* store,
                                 BackingStorePresenter* presenter);
  bool windowPresentationSucceeded() const { return window_presentation_succeeded_; }
  void clearWindowPresentation();

 private:
  Context* skiaContext() const;

  bool m_valid = false;
  QPointer<QQuickWindow> m_window;
  sk_sp<SkSurface> m_surface;
  QPainter* m_currentPainter = nullptr;
  QBackingStore* window_backing_store_ = nullptr;
  BackingStorePresenter* window_presenter_ = nullptr;
  bool window_presentation_succeeded_ = false;
};

}  // namespace SkiaSG

#endif  // SKIASG_RENDER_CONTEXT_H_
