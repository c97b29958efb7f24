// Copyright Orvo Studio authors.
#include "SkiaSG/context.h"

#include "SkiaSG/font_manager.h"
#include "SkiaSG/glyph_node.h"
#include "SkiaSG/image_node.h"
#include "SkiaSG/inert_painter_node.h"
#include "SkiaSG/internal_image_node.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/layer.h"
#include "SkiaSG/nine_patch_node.h"
#include "SkiaSG/rectangle_node.h"
#include "SkiaSG/render_context.h"
#include "SkiaSG/sprite_node.h"
#include "base/check.h"
#include "base/feature_list.h"
#include "include/ports/SkTypeface_qt.h"

namespace SkiaSG {

namespace {

// The application declares the same feature by name; the scene graph sits
// below the application and cannot reach its declaration, and a feature is
// identified by its name alone.
BASE_FEATURE(kSkiaEverywhere, "SkiaEverywhere", base::FEATURE_DISABLED_BY_DEFAULT);

RendererCore CoreFromSwitch() {
  return IsRetainedOffscreenEnabled() ? RendererCore::Retained : RendererCore::Immediate;
}

}  // namespace

Context::Context(QObject* parent) : Context(CoreFromSwitch(), parent) {}

Context::Context(RendererCore core, QObject* parent) : QSGContext(parent), m_core(core) {}

Context::~Context() = default;

QSGRenderContext* Context::createRenderContext() {
  return new RenderContext(this);
}

QSGInternalRectangleNode* Context::createInternalRectangleNode() {
  return new InternalRectangleNode(isRetained());
}

QSGInternalImageNode* Context::createInternalImageNode(QSGRenderContext*) {
  return new InternalImageNode(isRetained());
}

QSGPainterNode* Context::createPainterNode(QQuickPaintedItem*) {
  return new InertPainterNode();
}

QSGGlyphNode* Context::createGlyphNode(QSGRenderContext*, bool, int) {
  return new GlyphNode(isRetained());
}

QSGLayer* Context::createLayer(QSGRenderContext* renderContext) {
  return new Layer(renderContext);
}

QSGShaderEffectNode* Context::createShaderEffectNode(QSGRenderContext* renderContext) {
  if (isRetained())
    return nullptr;
  return QSGContext::createShaderEffectNode(renderContext);
}

QSGSpriteNode* Context::createSpriteNode() {
  return new SpriteNode();
}

QSurfaceFormat Context::defaultSurfaceFormat() const {
  return QSurfaceFormat::defaultFormat();
}

QSGRendererInterface* Context::rendererInterface(QSGRenderContext* renderContext) {
  auto* render_context = qobject_cast<RenderContext*>(renderContext);
  CHECK(render_context);
  return render_context;
}

QSGRectangleNode* Context::createRectangleNode() {
  return new RectangleNode();
}

QSGImageNode* Context::createImageNode() {
  return new ImageNode();
}

QSGNinePatchNode* Context::createNinePatchNode() {
  return new NinePatchNode();
}

bool IsRetainedOffscreenEnabled() {
  return base::FeatureList::GetInstance() && base::FeatureList::IsEnabled(kSkiaEverywhere);
}

sk_sp<SkTypeface> ToSkTypeface(const QRawFont& font) {
  FontManager::Get();
  return SkMakeTypefaceFromQRawFont(font);
}

const QLoggingCategory& SKIA_LOG_TIME_RENDERLOOP() {
  static const QLoggingCategory category("skia.scenegraph.time.renderloop");
  return category;
}

}  // namespace SkiaSG
