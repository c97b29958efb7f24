// Copyright Orvo Studio authors.
#include "sg2/software/software_context.h"

#include <QtQuick/QQuickWindow>
// qquickwindow_p.h needs the animator controller's declaration first.
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include "sg2/software/glyph_node.h"
#include "sg2/software/image_node.h"
#include "sg2/software/internal_image_node.h"
#include "sg2/software/internal_rectangle_node.h"
#include "sg2/software/layer.h"
#include "sg2/software/nine_patch_node.h"
#include "sg2/software/painter_node.h"
#include "sg2/software/rectangle_node.h"
#include "sg2/software/render_context.h"
#include "sg2/software/sprite_node.h"

namespace sg2::software {

SoftwareContext::SoftwareContext(QObject* parent) : QSGContext(parent) {}

SoftwareContext::~SoftwareContext() = default;

QSGRenderContext* SoftwareContext::createRenderContext() {
  return new RenderContext(this);
}

QSGInternalRectangleNode* SoftwareContext::createInternalRectangleNode() {
  return new InternalRectangleNode();
}

QSGInternalImageNode* SoftwareContext::createInternalImageNode(QSGRenderContext*) {
  return new InternalImageNode();
}

QSGPainterNode* SoftwareContext::createPainterNode(QQuickPaintedItem* item) {
  return new PainterNode(item);
}

QSGGlyphNode* SoftwareContext::createGlyphNode(QSGRenderContext*, bool, int) {
  return new GlyphNode();
}

QSGLayer* SoftwareContext::createLayer(QSGRenderContext* render_context) {
  return new Layer(static_cast<RenderContext*>(render_context));
}

QSGSpriteNode* SoftwareContext::createSpriteNode() {
  return new SpriteNode();
}

QSurfaceFormat SoftwareContext::defaultSurfaceFormat() const {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::DefaultRenderableType);
  format.setMajorVersion(0);
  format.setMinorVersion(0);
  return format;
}

QSGRendererInterface* SoftwareContext::rendererInterface(QSGRenderContext*) {
  return this;
}

QSGRectangleNode* SoftwareContext::createRectangleNode() {
  return new RectangleNode();
}

QSGImageNode* SoftwareContext::createImageNode() {
  return new ImageNode();
}

QSGNinePatchNode* SoftwareContext::createNinePatchNode() {
  return new NinePatchNode();
}

QSGRendererInterface::GraphicsApi SoftwareContext::graphicsApi() const {
  return Software;
}

QSGRendererInterface::ShaderType SoftwareContext::shaderType() const {
  return UnknownShadingLanguage;
}

QSGRendererInterface::ShaderCompilationTypes SoftwareContext::shaderCompilationType() const {
  return ShaderCompilationTypes();
}

QSGRendererInterface::ShaderSourceTypes SoftwareContext::shaderSourceType() const {
  return ShaderSourceTypes();
}

void* SoftwareContext::getResource(QQuickWindow* window, Resource resource) const {
  if (!window || resource != PainterResource)
    return nullptr;
  auto* context = qobject_cast<RenderContext*>(QQuickWindowPrivate::get(window)->context);
  return context ? context->active_painter() : nullptr;
}

}  // namespace sg2::software
