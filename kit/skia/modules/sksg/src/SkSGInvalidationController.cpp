// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGInvalidationController.h"

namespace sksg {

void InvalidationController::inval(const SkRect& rect, const SkMatrix& ctm) {
  if (rect.isEmpty())
    return;
  SkRect mapped = ctm.mapRect(rect);
  fRects.push_back(mapped);
  fBounds.join(mapped);
}

void InvalidationController::reset() {
  fRects.clear();
  fBounds.setEmpty();
}

}  // namespace sksg
