// Copyright Orvo Studio authors.
#ifndef SkClipOp_DEFINED
#define SkClipOp_DEFINED

enum class SkClipOp {
  kDifference,  // keep what lies outside the new shape
  kIntersect,   // keep what lies inside the new shape
  kMax_EnumValue = kIntersect,
};

#endif  // SkClipOp_DEFINED
