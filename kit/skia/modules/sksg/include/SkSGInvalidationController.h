// Copyright Orvo Studio authors.
#ifndef SkSGInvalidationController_DEFINED
#define SkSGInvalidationController_DEFINED

// Collects the device-space areas that revalidation damaged.

#include <vector>

#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"

namespace sksg {

class InvalidationController {
 public:
  InvalidationController() = default;
  InvalidationController(const InvalidationController&) = delete;
  InvalidationController& operator=(const InvalidationController&) = delete;

  // Records `rect` mapped by `ctm`; empty rectangles are ignored.
  void inval(const SkRect& rect, const SkMatrix& ctm = SkMatrix::I());
  const SkRect& bounds() const { return fBounds; }
  std::vector<SkRect>::const_iterator begin() const { return fRects.begin(); }
  std::vector<SkRect>::const_iterator end() const { return fRects.end(); }
  void reset();

 private:
  std::vector<SkRect> fRects;
  SkRect fBounds = SkRect::MakeEmpty();
};

}  // namespace sksg

#endif  // SkSGInvalidationController_DEFINED
