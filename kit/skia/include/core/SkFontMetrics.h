// Copyright Orvo Studio authors.
#ifndef SkFontMetrics_DEFINED
#define SkFontMetrics_DEFINED

#include "include/core/SkScalar.h"

// Vertical metrics of a font at its size; ascent is negative (above the
// baseline), descent positive.
struct SkFontMetrics {
  uint32_t fFlags = 0;
  SkScalar fTop = 0;
  SkScalar fAscent = 0;
  SkScalar fDescent = 0;
  SkScalar fBottom = 0;
  SkScalar fLeading = 0;
  SkScalar fAvgCharWidth = 0;
  SkScalar fMaxCharWidth = 0;
  SkScalar fXMin = 0;
  SkScalar fXMax = 0;
  SkScalar fXHeight = 0;
  SkScalar fCapHeight = 0;
  SkScalar fUnderlineThickness = 0;
  SkScalar fUnderlinePosition = 0;
  SkScalar fStrikeoutThickness = 0;
  SkScalar fStrikeoutPosition = 0;
};

#endif  // SkFontMetrics_DEFINED
