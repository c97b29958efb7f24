// Copyright Orvo Studio authors.
#ifndef SKIASG_GRAPHICS_UTILS_H_
#define SKIASG_GRAPHICS_UTILS_H_

// Drawing helpers over the Skia scene graph.
//
// Threading: the thread that renders the item's window.

#include <string>

#include "base/types/expected.h"
#include "include/core/SkPicture.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

class QQuickItem;

namespace SkiaSG::GraphicsUtils {

// Records the scene-graph subtree of `item` (an item used as a layer or
// effect source) into a picture of `bounds`; a null item gives an empty,
// transparent picture. Errors: "Item does not have a valid layer
// configuration", "Scene graph render context is invalid", "Failed to render
// to SkPicture".
base::expected<sk_sp<SkPicture>, std::string> ItemToSkPicture(QQuickItem* item,
                                                              const SkRect& bounds);

}  // namespace SkiaSG::GraphicsUtils

#endif  // SKIASG_GRAPHICS_UTILS_H_
