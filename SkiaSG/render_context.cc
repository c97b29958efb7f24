// Copyright Orvo Studio authors.
#include "SkiaSG/render_context.h"

#include <limits>

#include <QtGui/private/qfontengine_p.h>
#include <QtQuick/QQuickRenderTarget>
#include <QtQuick/QSGRenderNode>

#include "SkiaSG/backing_store_presenter.h"
#include "SkiaSG/context.h"
#include "SkiaSG/image_conversion.h"
#include "SkiaSG/renderer.h"
#include "SkiaSG/texture.h"
#include "base/check.h"
#include "base/logging.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkImage.h"

namespace SkiaSG {

RenderContext::RenderContext(QSGContext* context) : QSGRenderContext(context) {}

RenderContext::~RenderContext() = default;

Context* RenderContext::skiaContext() const {
  auto* context = qobject_cast<Context*>(sceneGraphContext());
  CHECK(context);
  return context;
}

void RenderContext::initialize(const InitParams*) {
  if (m_valid)
    return;
  sceneGraphContext()->renderContextInitialized(this);
  m_valid = true;
  emit initialized();
}

void RenderContext::initializeIfNeeded() {
  initialize(nullptr);
}

void RenderContext::initializeForWindow(QQuickWindow* window) {
  m_window = window;
  if (window && window->surfaceType() == QSurface::RasterSurface) {
    const SkImageInfo info =
        SkImageInfo::MakeN32Premul(window->width(), window->height(), SkColorSpace::MakeSRGB());
    m_surface = SkSurfaces::Raster(info, nullptr);
  }
  initialize(nullptr);
}

void RenderContext::invalidate() {
  Context* context = skiaContext();
  if (!context->isRetained()) {
    context->renderContextInvalidated(this);
    m_valid = false;
    emit invalidated();
    return;
  }
  if (!m_valid)
    return;
  qDeleteAll(m_texturesToDelete);
  m_texturesToDelete.clear();
  qDeleteAll(m_textures);
  m_textures.clear();
  for (QFontEngine* engine : std::as_const(m_fontEnginesToClean)) {
    engine->clearGlyphCache(this);
    if (!engine->ref.deref())
      delete engine;
  }
  m_fontEnginesToClean.clear();
  qDeleteAll(m_glyphCaches);
  m_glyphCaches.clear();
  clearWindowPresentation();
  m_surface.reset();
  m_window.clear();
  m_valid = false;
  context->renderContextInvalidated(this);
  emit invalidated();
}

void RenderContext::beginNextFrame(QSGRenderer*,
                                   const QSGRenderTarget&,
                                   RenderPassCallback,
                                   RenderPassCallback,
                                   void*) {}

void RenderContext::endNextFrame(QSGRenderer*) {}

void RenderContext::renderNextFrame(QSGRenderer* renderer) {
  auto* skia_renderer = qobject_cast<Renderer*>(renderer);
  CHECK(skia_renderer);
  if (window_presenter_) {
    CHECK(m_window);
    CHECK(window_backing_store_);
    const QSize size = m_window->size();
    SkCanvas* canvas = window_presenter_->beginFrame(*window_backing_store_, size);
    if (!canvas) {
      window_presentation_succeeded_ = false;
      return;
    }
    skia_renderer->setViewportRect(QRect(QPoint(0, 0), size));
    skia_renderer->setDevicePixelRatio(window_presenter_->devicePixelRatio());
    skia_renderer->setDeviceRect(
        QRect(0, 0, canvas->imageInfo().width(), canvas->imageInfo().height()));
    skia_renderer->renderToCanvas(canvas);
    window_presentation_succeeded_ = window_presenter_->endFrame();
    return;
  }
  // Without a surface (no raster window) there is nowhere to draw; the frame
  // is still built so that the scene graph's changes are consumed.
  SkCanvas* canvas = m_surface ? m_surface->getCanvas() : nullptr;
  if (m_window && m_window->renderTarget().isNull()) {
    skia_renderer->setViewportRect(QRect(QPoint(0, 0), m_window->size()));
    skia_renderer->setDevicePixelRatio(m_window->devicePixelRatio());
  }
  skia_renderer->renderToCanvas(canvas);
}

QImage RenderContext::grab() const {
  CHECK(m_valid);
  if (!m_surface)
    return QImage();
  return toQt(m_surface->makeImageSnapshot(), nullptr);
}

QSGTexture* RenderContext::createTexture(const QImage& image, uint flags) const {
  sk_sp<SkImage> sk_image = toSkImage(image);
  if (sk_image && skiaContext()->isRetained() && (flags & CreateTexture_Mipmap))
    sk_image = sk_image->withDefaultMipmaps();
  if (!sk_image)
    return nullptr;
  return new Texture(std::move(sk_image));
}

QSGRenderer* RenderContext::createRenderer(QSGRendererInterface::RenderMode) {
  if (skiaContext()->isRetained()) {
    static const bool logged = [] {
      LOG(WARNING) << "The retained Skia renderer is not in this build; the immediate "
                      "renderer draws instead";
      return true;
    }();
    (void)logged;
  }
  return new Renderer(this);
}

QSGTexture* RenderContext::compressedTextureForFactory(const QSGCompressedTextureFactory*) const {
  return nullptr;
}

int RenderContext::maxTextureSize() const {
  return std::numeric_limits<int32_t>::max();
}

SkiaGpuContext* RenderContext::gpuContext() const {
  return nullptr;
}

QSGRendererInterface::GraphicsApi RenderContext::graphicsApi() const {
  return Software;
}

void* RenderContext::getResource(QQuickWindow*, Resource resource) const {
  return resource == PainterResource ? m_currentPainter : nullptr;
}

void* RenderContext::getResource(QQuickWindow*, const char*) const {
  return nullptr;
}

QSGRendererInterface::ShaderType RenderContext::shaderType() const {
  return UnknownShadingLanguage;
}

QSGRendererInterface::ShaderCompilationTypes RenderContext::shaderCompilationType() const {
  return {};
}

QSGRendererInterface::ShaderSourceTypes RenderContext::shaderSourceType() const {
  return {};
}

void RenderContext::renderSoftwareNode(QSGRenderNode& node,
                                       QPainter& painter,
                                       const QSGRenderNode::RenderState& state) {
  QPainter* const previous = m_currentPainter;
  m_currentPainter = &painter;
  node.render(&state);
  m_currentPainter = previous;
}

void RenderContext::prepareWindowPresentation(QQuickWindow* window,
                                              QBackingStore* store,
                                              BackingStorePresenter* presenter) {
  m_window = window;
  window_backing_store_ = store;
  window_presenter_ = presenter;
  window_presentation_succeeded_ = false;
  initialize(nullptr);
}

void RenderContext::clearWindowPresentation() {
  window_backing_store_ = nullptr;
  window_presenter_ = nullptr;
  window_presentation_succeeded_ = false;
}

}  // namespace SkiaSG
