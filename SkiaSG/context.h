// Copyright Orvo Studio authors.
#ifndef SKIASG_CONTEXT_H_
#define SKIASG_CONTEXT_H_

// The Qt Quick scene-graph context of the Skia scene graph: Qt Quick asks it
// for a window's render context and for every node an item needs, and gets
// the Skia node classes of this folder.
//
// It fixes the renderer core once, at construction: the immediate core
// rebuilds and draws the whole render tree every frame; the retained core
// (with "SkiaEverywhere") records frames and rasterises damage on a worker.
// The nodes, the layer and the renderer it hands out follow that choice.
// The retained renderer, retained layer and painter node are not part of this
// build yet: with the retained core the context hands out the immediate
// renderer and layer, and painted items draw nothing.
//
// Node kinds the immediate renderer does not draw (public rectangle, image,
// nine-patch and sprite nodes, painted items) are still handed out, so that an
// item asking for one never stops the process; the renderer logs each such
// kind once and skips it.
//
// Threading: constructed on the thread that sets up the scene graph; the
// factories run on the scene graph's render thread. Nothing is locked; the
// core is written once and only read afterwards.
// Ownership: every factory hands its new object to the caller, as Qt Quick
// expects.

#include <QtQuick/private/qsgcontext_p.h>
#include <QtCore/QLoggingCategory>
#include <QtGui/QRawFont>

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

namespace SkiaSG {

enum class RendererCore : int {
  Immediate = 0,
  Retained = 1,
};

class Context : public QSGContext {
  Q_OBJECT

 public:
  // The core follows IsRetainedOffscreenEnabled() at this moment.
  explicit Context(QObject* parent = nullptr);
  Context(RendererCore core, QObject* parent);
  ~Context() override;

  RendererCore core() const { return m_core; }
  bool isRetained() const { return m_core == RendererCore::Retained; }

  QSGRenderContext* createRenderContext() override;
  QSGInternalRectangleNode* createInternalRectangleNode() override;
  QSGInternalImageNode* createInternalImageNode(QSGRenderContext* renderContext) override;
  QSGPainterNode* createPainterNode(QQuickPaintedItem* item) override;
  // Every text render type, native and curve rendering included, is drawn by
  // the Skia glyph node; the render context, preference and quality are not
  // used.
  QSGGlyphNode* createGlyphNode(QSGRenderContext* renderContext,
                                bool preferNativeGlyphNode,
                                int renderTypeQuality) override;
  QSGLayer* createLayer(QSGRenderContext* renderContext) override;
  QSGShaderEffectNode* createShaderEffectNode(QSGRenderContext* renderContext) override;
  QSGSpriteNode* createSpriteNode() override;
  QSurfaceFormat defaultSurfaceFormat() const override;
  QSGRendererInterface* rendererInterface(QSGRenderContext* renderContext) override;
  QSGRectangleNode* createRectangleNode() override;
  QSGImageNode* createImageNode() override;
  QSGNinePatchNode* createNinePatchNode() override;

 private:
  const RendererCore m_core;
};

// True only when the feature list exists and "SkiaEverywhere" is enabled.
bool IsRetainedOffscreenEnabled();

// The Skia typeface of `font`, sharing its font data; the empty typeface
// (never null) for an invalid raw font. Any thread that may use the font.
sk_sp<SkTypeface> ToSkTypeface(const QRawFont& font);

// "skia.scenegraph.time.renderloop": per-frame timings of the render loop.
const QLoggingCategory& SKIA_LOG_TIME_RENDERLOOP();

}  // namespace SkiaSG

#endif  // SKIASG_CONTEXT_H_
