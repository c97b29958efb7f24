// Copyright Orvo Studio authors.
#ifndef SkColorFilterBase_DEFINED
#define SkColorFilterBase_DEFINED

// The drawing side of SkColorFilter: filters spans of premultiplied colours
// in the destination colour space. Implementations are immutable and
// thread-safe.

#include "include/core/SkColorFilter.h"
#include "include/core/SkColorSpace.h"

class SkColorFilterBase : public SkColorFilter {
 public:
  virtual void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace* dstCS) const = 0;
  virtual bool onIsAlphaUnchanged() const { return false; }
  virtual bool onAsAColorMode(SkColor* color, SkBlendMode* mode) const {
    (void)color;
    (void)mode;
    return false;
  }
  virtual bool onAsAColorMatrix(float matrix[20]) const {
    (void)matrix;
    return false;
  }
  // True when a transparent input can produce a non-transparent output (so
  // the filter affects pixels outside the drawn content).
  virtual bool affectsTransparentBlack() const;

  SkPMColor4f filterColor(SkPMColor4f color, const SkColorSpace* dstCS) const {
    this->filterSpan(&color, 1, dstCS);
    return color;
  }
};

inline SkColorFilterBase* as_CFB(SkColorFilter* filter) {
  return static_cast<SkColorFilterBase*>(filter);
}
inline const SkColorFilterBase* as_CFB(const SkColorFilter* filter) {
  return static_cast<const SkColorFilterBase*>(filter);
}
inline const SkColorFilterBase* as_CFB(const sk_sp<SkColorFilter>& filter) {
  return static_cast<const SkColorFilterBase*>(filter.get());
}

#endif  // SkColorFilterBase_DEFINED
