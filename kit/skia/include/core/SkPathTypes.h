// Copyright Orvo Studio authors.
#ifndef SkPathTypes_DEFINED
#define SkPathTypes_DEFINED

#include <cstdint>

// Which points a path fills: non-zero winding or even-odd, each optionally
// inverted (everything outside).
enum class SkPathFillType {
  kWinding,
  kEvenOdd,
  kInverseWinding,
  kInverseEvenOdd,
};

static inline bool SkPathFillType_IsEvenOdd(SkPathFillType ft) {
  return (static_cast<int>(ft) & 1) != 0;
}
static inline bool SkPathFillType_IsInverse(SkPathFillType ft) {
  return (static_cast<int>(ft) & 2) != 0;
}
static inline SkPathFillType SkPathFillType_ConvertToNonInverse(SkPathFillType ft) {
  return static_cast<SkPathFillType>(static_cast<int>(ft) & 1);
}

enum class SkPathDirection {
  kCW,   // clockwise (in y-down coordinates)
  kCCW,  // counter-clockwise
};

enum class SkPathVerb : uint8_t {
  kMove,   // one point
  kLine,   // one point
  kQuad,   // two points
  kConic,  // two points and a weight
  kCubic,  // three points
  kClose,  // no points
};

enum SkPathSegmentMask {
  kLine_SkPathSegmentMask = 1 << 0,
  kQuad_SkPathSegmentMask = 1 << 1,
  kConic_SkPathSegmentMask = 1 << 2,
  kCubic_SkPathSegmentMask = 1 << 3,
};

#endif  // SkPathTypes_DEFINED
