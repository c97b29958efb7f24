// Copyright Orvo Studio authors.
#ifndef SkSGImageFilter_DEFINED
#define SkSGImageFilter_DEFINED

// A node that produces an SkImageFilter, rebuilt on revalidation. Changes
// bubble to the effects using it.

#include "include/core/SkImageFilter.h"
#include "modules/sksg/include/SkSGNode.h"

namespace sksg {

class ImageFilter : public Node {
 public:
  // The filter made at the last revalidation (null before it).
  const sk_sp<SkImageFilter>& getFilter() const { return fFilter; }

 protected:
  ImageFilter() : Node(kBubbleDamage_Trait) {}
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) final;
  virtual sk_sp<SkImageFilter> onRevalidateFilter() = 0;

 private:
  sk_sp<SkImageFilter> fFilter;
};

}  // namespace sksg

#endif  // SkSGImageFilter_DEFINED
