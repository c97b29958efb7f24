// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_SOFTWARE_CONTEXT_H_
#define SG2_SOFTWARE_SOFTWARE_CONTEXT_H_

// The scene-graph context of software windows: makes their render contexts
// and the nodes the software renderer paints, and answers renderer-interface
// questions as Qt's software backend does (graphics API "software", the
// painter of the render in progress as the painter resource).
//
// Threading: GUI thread.
// Ownership: owned by the render loop.

#include <QtQuick/private/qsgcontext_p.h>
#include <QtQuick/QSGRendererInterface>

namespace sg2::software {

class SoftwareContext : public QSGContext, public QSGRendererInterface {
  Q_OBJECT

 public:
  explicit SoftwareContext(QObject* parent = nullptr);
  ~SoftwareContext() override;

  // QSGContext:
  QSGRenderContext* createRenderContext() override;
  QSGInternalRectangleNode* createInternalRectangleNode() override;
  QSGInternalImageNode* createInternalImageNode(QSGRenderContext* render_context) override;
  QSGPainterNode* createPainterNode(QQuickPaintedItem* item) override;
  QSGGlyphNode* createGlyphNode(QSGRenderContext* render_context,
                                bool prefer_native,
                                int render_type_quality) override;
  QSGLayer* createLayer(QSGRenderContext* render_context) override;
  QSGSpriteNode* createSpriteNode() override;
  QSurfaceFormat defaultSurfaceFormat() const override;
  QSGRendererInterface* rendererInterface(QSGRenderContext* render_context) override;
  QSGRectangleNode* createRectangleNode() override;
  QSGImageNode* createImageNode() override;
  QSGNinePatchNode* createNinePatchNode() override;

  // QSGRendererInterface:
  GraphicsApi graphicsApi() const override;
  ShaderType shaderType() const override;
  ShaderCompilationTypes shaderCompilationType() const override;
  ShaderSourceTypes shaderSourceType() const override;
  void* getResource(QQuickWindow* window, Resource resource) const override;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_SOFTWARE_CONTEXT_H_
