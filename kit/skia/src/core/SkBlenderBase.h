// Copyright Orvo Studio authors.
#ifndef SkBlenderBase_DEFINED
#define SkBlenderBase_DEFINED

// The drawing side of SkBlender: blends spans of premultiplied colours.
// Implementations are immutable and thread-safe.

#include <optional>

#include "include/core/SkBlender.h"
#include "include/core/SkColor.h"

class SkBlenderBase : public SkBlender {
 public:
  virtual std::optional<SkBlendMode> asBlendMode() const { return std::nullopt; }
  // dst[i] = blend(src[i], dst[i]).
  virtual void blendSpan(const SkPMColor4f* src, SkPMColor4f* dst, int count) const = 0;
};

inline SkBlenderBase* as_BB(SkBlender* blender) {
  return static_cast<SkBlenderBase*>(blender);
}
inline const SkBlenderBase* as_BB(const SkBlender* blender) {
  return static_cast<const SkBlenderBase*>(blender);
}
inline const SkBlenderBase* as_BB(const sk_sp<SkBlender>& blender) {
  return static_cast<const SkBlenderBase*>(blender.get());
}

#endif  // SkBlenderBase_DEFINED
