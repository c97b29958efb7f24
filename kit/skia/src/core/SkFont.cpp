// Copyright Orvo Studio authors.
#include "include/core/SkFont.h"

#include "include/core/SkFontMetrics.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "src/core/SkStroke.h"

SkFont::SkFont() : fTypeface(SkTypeface::MakeEmpty()) {}

SkFont::SkFont(sk_sp<SkTypeface> typeface, SkScalar size) : SkFont(std::move(typeface)) {
  this->setSize(size);
}

SkFont::SkFont(sk_sp<SkTypeface> typeface)
    : fTypeface(typeface ? std::move(typeface) : SkTypeface::MakeEmpty()) {}

SkFont::SkFont(sk_sp<SkTypeface> typeface, SkScalar size, SkScalar scaleX, SkScalar skewX)
    : SkFont(std::move(typeface), size) {
  fScaleX = scaleX;
  fSkewX = skewX;
}

bool SkFont::operator==(const SkFont& b) const {
  return SkTypeface::Equal(fTypeface.get(), b.fTypeface.get()) && fSize == b.fSize &&
         fScaleX == b.fScaleX && fSkewX == b.fSkewX && fEdging == b.fEdging &&
         fHinting == b.fHinting && fForceAutoHinting == b.fForceAutoHinting &&
         fEmbeddedBitmaps == b.fEmbeddedBitmaps && fSubpixel == b.fSubpixel &&
         fLinearMetrics == b.fLinearMetrics && fEmbolden == b.fEmbolden &&
         fBaselineSnap == b.fBaselineSnap;
}

SkMatrix SkFont::glyphMatrix() const {
  SkMatrix m = SkMatrix::Scale(fSize * fScaleX, fSize);
  if (fSkewX)
    m.postSkew(fSkewX, 0);
  return m;
}

int SkFont::textToGlyphs(const void* text,
                         size_t byteLength,
                         SkTextEncoding encoding,
                         SkGlyphID glyphs[],
                         int maxGlyphCount) const {
  return fTypeface->textToGlyphs(text, byteLength, encoding, glyphs, maxGlyphCount);
}

void SkFont::getWidthsBounds(const SkGlyphID glyphs[],
                             int count,
                             SkScalar widths[],
                             SkRect bounds[],
                             const SkPaint* paint) const {
  SkMatrix m = this->glyphMatrix();
  for (int i = 0; i < count; ++i) {
    if (widths)
      widths[i] = fTypeface->glyphAdvance(glyphs[i]) * fSize * fScaleX;
    if (bounds) {
      SkRect b = m.mapRect(fTypeface->glyphBounds(glyphs[i]));
      if (paint && paint->getStyle() != SkPaint::kFill_Style)
        b = SkStrokeBoundsOutset(b, *paint);
      bounds[i] = b;
    }
  }
}

void SkFont::getPos(const SkGlyphID glyphs[], int count, SkPoint pos[], SkPoint origin) const {
  SkPoint p = origin;
  for (int i = 0; i < count; ++i) {
    pos[i] = p;
    p.fX += fTypeface->glyphAdvance(glyphs[i]) * fSize * fScaleX;
  }
}

void SkFont::getXPos(const SkGlyphID glyphs[], int count, SkScalar xpos[], SkScalar origin) const {
  SkScalar x = origin;
  for (int i = 0; i < count; ++i) {
    xpos[i] = x;
    x += fTypeface->glyphAdvance(glyphs[i]) * fSize * fScaleX;
  }
}

SkScalar SkFont::measureText(const void* text,
                             size_t byteLength,
                             SkTextEncoding encoding,
                             SkRect* bounds,
                             const SkPaint* paint) const {
  int count = this->countText(text, byteLength, encoding);
  std::vector<SkGlyphID> glyphs(static_cast<size_t>(count));
  this->textToGlyphs(text, byteLength, encoding, glyphs.data(), count);
  std::vector<SkScalar> widths(static_cast<size_t>(count));
  std::vector<SkRect> glyphBounds(static_cast<size_t>(count));
  this->getWidthsBounds(glyphs.data(), count, widths.data(), glyphBounds.data(), paint);
  SkScalar x = 0;
  SkRect total = SkRect::MakeEmpty();
  for (int i = 0; i < count; ++i) {
    total.join(glyphBounds[static_cast<size_t>(i)].makeOffset(x, 0));
    x += widths[static_cast<size_t>(i)];
  }
  if (bounds)
    *bounds = total;
  return x;
}

bool SkFont::getPath(SkGlyphID glyphID, SkPath* path) const {
  if (glyphID >= fTypeface->countGlyphs())
    return false;
  *path = fTypeface->glyphPath(glyphID).makeTransform(this->glyphMatrix());
  return true;
}

SkScalar SkFont::getMetrics(SkFontMetrics* metrics) const {
  SkFontMetrics m;
  fTypeface->metrics(&m);
  auto scale = [this](float v) { return v * fSize; };
  m.fTop = scale(m.fTop);
  m.fAscent = scale(m.fAscent);
  m.fDescent = scale(m.fDescent);
  m.fBottom = scale(m.fBottom);
  m.fLeading = scale(m.fLeading);
  m.fXMin = scale(m.fXMin) * fScaleX;
  m.fXMax = scale(m.fXMax) * fScaleX;
  m.fXHeight = scale(m.fXHeight);
  m.fCapHeight = scale(m.fCapHeight);
  m.fUnderlinePosition = scale(m.fUnderlinePosition);
  m.fUnderlineThickness = scale(m.fUnderlineThickness);
  if (metrics)
    *metrics = m;
  return m.fDescent - m.fAscent + m.fLeading;
}
