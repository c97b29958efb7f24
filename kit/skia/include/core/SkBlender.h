// Copyright Orvo Studio authors.
#ifndef SkBlender_DEFINED
#define SkBlender_DEFINED

// A way of combining source and destination colours: one of the blend modes
// or a runtime blender. Immutable and shareable across threads.

#include "include/core/SkBlendMode.h"
#include "include/core/SkRefCnt.h"

class SK_API SkBlender : public SkRefCnt {
 public:
  // The blender of `mode`; the same object for the same mode.
  static sk_sp<SkBlender> Mode(SkBlendMode mode);

 protected:
  SkBlender() = default;
};

#endif  // SkBlender_DEFINED
