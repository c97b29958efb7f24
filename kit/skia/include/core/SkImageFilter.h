// Copyright Orvo Studio authors.
#ifndef SkImageFilter_DEFINED
#define SkImageFilter_DEFINED

// An operation on a whole rendered image (blur, offset, merge...), applied
// when a layer is restored or an image is filtered. A null input stands for
// the content being filtered. Immutable and shareable across threads.

#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

class SkColorFilter;

class SK_API SkImageFilter : public SkRefCnt {
 public:
  enum MapDirection {
    kForward_MapDirection,  // where content of `src` can end up
    kReverse_MapDirection,  // which content is needed to produce `src`
  };

  // Device-space bounds after (forward) or before (reverse) the filter under
  // `ctm`; conservative.
  SkIRect filterBounds(const SkIRect& src,
                       const SkMatrix& ctm,
                       MapDirection direction,
                       const SkIRect* inputRect = nullptr) const;
  // Local-space bounds of what the filter can draw for content within
  // `bounds`; conservative.
  SkRect computeFastBounds(const SkRect& bounds) const;
  bool canComputeFastBounds() const { return true; }

  bool isColorFilterNode(SkColorFilter** filterPtr) const;
  bool asAColorFilter(SkColorFilter** filterPtr) const;

  int countInputs() const;
  const SkImageFilter* getInput(int i) const;

 protected:
  SkImageFilter() = default;
};

#endif  // SkImageFilter_DEFINED
