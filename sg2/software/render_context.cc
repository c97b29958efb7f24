// Copyright Orvo Studio authors.
#include "sg2/software/render_context.h"

#include "sg2/software/pixmap_texture.h"
#include "sg2/software/renderer.h"

namespace sg2::software {

namespace {

// The painter handles larger pixmaps, but Qt Quick sizes its own caches
// (glyph caches, layer sizes) by this; Qt's software backend answers the same.
constexpr int kMaxTextureSize = 2048;

}  // namespace

RenderContext::RenderContext(QSGContext* context) : QSGRenderContext(context) {}

RenderContext::~RenderContext() = default;

void RenderContext::InitializeIfNeeded() {
  if (!valid_)
    initialize(nullptr);
}

bool RenderContext::isValid() const {
  return valid_;
}

void RenderContext::initialize(const InitParams*) {
  if (valid_)
    return;
  valid_ = true;
  sceneGraphContext()->renderContextInitialized(this);
  emit initialized();
}

void RenderContext::invalidate() {
  if (!valid_)
    return;
  qDeleteAll(m_texturesToDelete);
  m_texturesToDelete.clear();
  qDeleteAll(m_textures);
  m_textures.clear();
  valid_ = false;
  sceneGraphContext()->renderContextInvalidated(this);
  emit invalidated();
}

void RenderContext::renderNextFrame(QSGRenderer* renderer) {
  renderer->renderScene();
}

QSGTexture* RenderContext::createTexture(const QImage& image, uint flags) const {
  return new PixmapTexture(image, flags & CreateTexture_Alpha);
}

QSGRenderer* RenderContext::createRenderer(QSGRendererInterface::RenderMode) {
  return new Renderer(this);
}

int RenderContext::maxTextureSize() const {
  return kMaxTextureSize;
}

RenderContext::ActivePainterScope::ActivePainterScope(RenderContext* context, QPainter* painter)
    : context_(context), previous_(context->active_painter_) {
  context_->active_painter_ = painter;
}

RenderContext::ActivePainterScope::~ActivePainterScope() {
  context_->active_painter_ = previous_;
}

}  // namespace sg2::software
