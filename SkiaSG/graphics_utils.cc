// Copyright Orvo Studio authors.
#include "SkiaSG/graphics_utils.h"

#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include "SkiaSG/renderer.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPictureRecorder.h"

namespace SkiaSG::GraphicsUtils {

base::expected<sk_sp<SkPicture>, std::string> ItemToSkPicture(QQuickItem* item,
                                                              const SkRect& bounds) {
  SkPictureRecorder recorder;
  SkCanvas* canvas = recorder.beginRecording(bounds, nullptr);
  canvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
  if (item) {
    QSGRootNode* root = QQuickItemPrivate::get(item)->rootNode();
    if (!root)
      return base::unexpected(std::string("Item does not have a valid layer configuration"));
    QSGRenderContext* render_context = QQuickWindowPrivate::get(item->window())->context;
    if (!render_context)
      return base::unexpected(std::string("Scene graph render context is invalid"));
    Renderer renderer(render_context);
    renderer.setRootNode(root);
    renderer.renderToCanvas(canvas);
    renderer.setRootNode(nullptr);
  }
  sk_sp<SkPicture> picture = recorder.finishRecordingAsPicture();
  if (!picture)
    return base::unexpected(std::string("Failed to render to SkPicture"));
  return picture;
}

}  // namespace SkiaSG::GraphicsUtils
