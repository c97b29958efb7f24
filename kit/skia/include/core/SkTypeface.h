// Copyright Orvo Studio authors.
#ifndef SkTypeface_DEFINED
#define SkTypeface_DEFINED

// A font face: glyph outlines, advances and metrics, over a Qt raw font.
// Outlines come out unhinted, in units of the font size (em = 1). The empty
// typeface has no glyphs and draws nothing.
// Threading: immutable to callers; glyph data is read under an internal
// lock and cached, so one typeface may serve several threads.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "include/core/SkFontStyle.h"
#include "include/core/SkFontTypes.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"

class QRawFont;
struct SkFontMetrics;

class SK_API SkTypeface : public SkRefCnt {
 public:
  ~SkTypeface() override;

  static sk_sp<SkTypeface> MakeEmpty();
  static bool Equal(const SkTypeface* a, const SkTypeface* b);

  SkFontStyle fontStyle() const { return fStyle; }
  bool isBold() const { return fStyle.weight() >= SkFontStyle::kSemiBold_Weight; }
  bool isItalic() const { return fStyle.slant() != SkFontStyle::kUpright_Slant; }
  bool isFixedPitch() const { return fFixedPitch; }
  uint32_t uniqueID() const { return fUniqueID; }
  int countGlyphs() const { return fGlyphCount; }
  int getUnitsPerEm() const { return fUnitsPerEm; }
  void getFamilyName(SkString* name) const { *name = fFamilyName; }
  // Bounds of all glyphs at size 1 (em units), conservative.
  SkRect getBounds() const { return fBounds; }
  // Glyph ids of UTF-32 code points (0 for missing ones).
  void unicharsToGlyphs(const SkUnichar unichars[], int count, SkGlyphID glyphs[]) const;
  int textToGlyphs(const void* text,
                   size_t byteLength,
                   SkTextEncoding encoding,
                   SkGlyphID glyphs[],
                   int maxGlyphCount) const;
  SkGlyphID unicharToGlyph(SkUnichar unichar) const;

  // Outline of a glyph at size 1 (y down, origin on the baseline); empty for
  // unknown glyphs.
  SkPath glyphPath(SkGlyphID glyph) const;
  // Bounds of the outline at size 1.
  SkRect glyphBounds(SkGlyphID glyph) const;
  // Horizontal advance at size 1.
  float glyphAdvance(SkGlyphID glyph) const;
  // Metrics at size 1.
  void metrics(SkFontMetrics* metrics) const;
  // The Qt raw font behind this typeface (invalid for the empty one).
  const QRawFont& rawFont() const;

  // Made by the Qt port (SkMakeTypefaceFromQRawFont).
  explicit SkTypeface(const QRawFont& font);

 private:
  SkTypeface();
  struct Glyph;
  const Glyph& glyph(SkGlyphID id) const;

  std::unique_ptr<QRawFont> fFont;  // at a pixel size of one em in font units
  SkString fFamilyName;
  SkFontStyle fStyle;
  bool fFixedPitch = false;
  int fGlyphCount = 0;
  int fUnitsPerEm = 1;
  SkRect fBounds = SkRect::MakeEmpty();
  float fAscent = 0, fDescent = 0, fLeading = 0, fXHeight = 0, fCapHeight = 0;
  float fUnderlinePosition = 0, fUnderlineThickness = 0;
  uint32_t fUniqueID;
  mutable std::mutex fMutex;
  mutable std::unordered_map<SkGlyphID, std::unique_ptr<Glyph>> fGlyphs;
};

#endif  // SkTypeface_DEFINED
