// Copyright Orvo Studio authors.
#ifndef SkFont_DEFINED
#define SkFont_DEFINED

// A typeface at a size, with horizontal scale and skew and rendering
// options. Value type.

#include <cmath>
#include <vector>

#include "include/core/SkFontTypes.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

class SkPaint;
class SkPath;
struct SkFontMetrics;

class SK_API SkFont {
 public:
  enum class Edging {
    kAlias,
    kAntiAlias,
    kSubpixelAntiAlias,  // drawn as greyscale anti-aliasing
  };

  SkFont();
  SkFont(sk_sp<SkTypeface> typeface, SkScalar size);
  explicit SkFont(sk_sp<SkTypeface> typeface);
  SkFont(sk_sp<SkTypeface> typeface, SkScalar size, SkScalar scaleX, SkScalar skewX);

  bool operator==(const SkFont& other) const;
  bool operator!=(const SkFont& other) const { return !(*this == other); }

  bool isForceAutoHinting() const { return fForceAutoHinting; }
  bool isEmbeddedBitmaps() const { return fEmbeddedBitmaps; }
  bool isSubpixel() const { return fSubpixel; }
  bool isLinearMetrics() const { return fLinearMetrics; }
  bool isEmbolden() const { return fEmbolden; }
  bool isBaselineSnap() const { return fBaselineSnap; }
  void setForceAutoHinting(bool v) { fForceAutoHinting = v; }
  void setEmbeddedBitmaps(bool v) { fEmbeddedBitmaps = v; }
  void setSubpixel(bool v) { fSubpixel = v; }
  void setLinearMetrics(bool v) { fLinearMetrics = v; }
  void setEmbolden(bool v) { fEmbolden = v; }
  void setBaselineSnap(bool v) { fBaselineSnap = v; }
  Edging getEdging() const { return fEdging; }
  void setEdging(Edging edging) { fEdging = edging; }
  SkFontHinting getHinting() const { return fHinting; }
  void setHinting(SkFontHinting hinting) { fHinting = hinting; }

  SkFont makeWithSize(SkScalar size) const {
    SkFont font = *this;
    font.setSize(size);
    return font;
  }

  SkTypeface* getTypeface() const { return fTypeface.get(); }
  sk_sp<SkTypeface> refTypeface() const { return fTypeface; }
  SkScalar getSize() const { return fSize; }
  SkScalar getScaleX() const { return fScaleX; }
  SkScalar getSkewX() const { return fSkewX; }
  void setTypeface(sk_sp<SkTypeface> tf) {
    fTypeface = tf ? std::move(tf) : SkTypeface::MakeEmpty();
  }
  // Negative or non-finite sizes are ignored.
  void setSize(SkScalar textSize) {
    if (textSize >= 0 && std::isfinite(textSize))
      fSize = textSize;
  }
  void setScaleX(SkScalar scaleX) { fScaleX = scaleX; }
  void setSkewX(SkScalar skewX) { fSkewX = skewX; }

  int textToGlyphs(const void* text,
                   size_t byteLength,
                   SkTextEncoding encoding,
                   SkGlyphID glyphs[],
                   int maxGlyphCount) const;
  SkGlyphID unicharToGlyph(SkUnichar uni) const { return fTypeface->unicharToGlyph(uni); }
  void unicharsToGlyphs(const SkUnichar uni[], int count, SkGlyphID glyphs[]) const {
    fTypeface->unicharsToGlyphs(uni, count, glyphs);
  }
  int countText(const void* text, size_t byteLength, SkTextEncoding encoding) const {
    return this->textToGlyphs(text, byteLength, encoding, nullptr, 0);
  }
  // Advance of the text; `bounds` (optional) receives its ink bounds.
  SkScalar measureText(const void* text,
                       size_t byteLength,
                       SkTextEncoding encoding,
                       SkRect* bounds = nullptr,
                       const SkPaint* paint = nullptr) const;
  void getWidths(const SkGlyphID glyphs[],
                 int count,
                 SkScalar widths[],
                 SkRect bounds[] = nullptr) const {
    this->getWidthsBounds(glyphs, count, widths, bounds, nullptr);
  }
  void getWidthsBounds(const SkGlyphID glyphs[],
                       int count,
                       SkScalar widths[],
                       SkRect bounds[],
                       const SkPaint* paint) const;
  void getBounds(const SkGlyphID glyphs[], int count, SkRect bounds[], const SkPaint* paint) const {
    this->getWidthsBounds(glyphs, count, nullptr, bounds, paint);
  }
  // Default positions: advances accumulated from `origin`.
  void getPos(const SkGlyphID glyphs[], int count, SkPoint pos[], SkPoint origin = {0, 0}) const;
  void getXPos(const SkGlyphID glyphs[], int count, SkScalar xpos[], SkScalar origin = 0) const;
  // Outline of a glyph at this font's size, scale and skew.
  bool getPath(SkGlyphID glyphID, SkPath* path) const;
  SkScalar getMetrics(SkFontMetrics* metrics) const;
  SkScalar getSpacing() const { return this->getMetrics(nullptr); }

  // Maps em units to this font's outline space (size, scale, skew).
  SkMatrix glyphMatrix() const;

 private:
  sk_sp<SkTypeface> fTypeface;
  SkScalar fSize = 12;
  SkScalar fScaleX = 1;
  SkScalar fSkewX = 0;
  Edging fEdging = Edging::kAntiAlias;
  SkFontHinting fHinting = SkFontHinting::kNormal;
  bool fForceAutoHinting = false;
  bool fEmbeddedBitmaps = false;
  bool fSubpixel = false;
  bool fLinearMetrics = false;
  bool fEmbolden = false;
  bool fBaselineSnap = true;
};

#endif  // SkFont_DEFINED
