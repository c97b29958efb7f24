// Copyright Orvo Studio authors.
#ifndef SkTextBlob_DEFINED
#define SkTextBlob_DEFINED

// Immutable runs of positioned glyphs, each run with its font. Bounds are
// conservative: every pixel that drawing the blob (filled, at its origin)
// can touch lies within bounds(), outset by one pixel for anti-aliasing.
// Shareable across threads.

#include <vector>

#include "include/core/SkFont.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

class SK_API SkTextBlob final : public SkNVRefCnt<SkTextBlob> {
 public:
  struct Run {
    SkFont font;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkPoint> positions;  // glyph origins in blob coordinates
  };

  const SkRect& bounds() const { return fBounds; }
  uint32_t uniqueID() const { return fUniqueID; }
  const std::vector<Run>& runs() const { return fRuns; }

  // Null for empty text.
  static sk_sp<SkTextBlob> MakeFromText(const void* text,
                                        size_t byteLength,
                                        const SkFont& font,
                                        SkTextEncoding encoding = SkTextEncoding::kUTF8);
  static sk_sp<SkTextBlob> MakeFromString(const char* string,
                                          const SkFont& font,
                                          SkTextEncoding encoding = SkTextEncoding::kUTF8);
  static sk_sp<SkTextBlob> MakeFromPosTextH(const void* text,
                                            size_t byteLength,
                                            const SkScalar xpos[],
                                            SkScalar constY,
                                            const SkFont& font,
                                            SkTextEncoding encoding = SkTextEncoding::kUTF8);
  static sk_sp<SkTextBlob> MakeFromPosText(const void* text,
                                           size_t byteLength,
                                           const SkPoint pos[],
                                           const SkFont& font,
                                           SkTextEncoding encoding = SkTextEncoding::kUTF8);

  class SK_API Iter {
   public:
    struct Run {
      SkTypeface* fTypeface;
      int fGlyphCount;
      const uint16_t* fGlyphIndices;
    };
    explicit Iter(const SkTextBlob& blob) : fBlob(&blob) {}
    bool next(Run* run);

   private:
    const SkTextBlob* fBlob;
    size_t fIndex = 0;
  };

  // The outline of every glyph of the blob, at the blob's origin.
  SkPath toPath() const;

  SkTextBlob(std::vector<Run> runs, const SkRect& bounds);

 private:
  friend class SkNVRefCnt<SkTextBlob>;
  ~SkTextBlob() = default;

  std::vector<Run> fRuns;
  SkRect fBounds;
  uint32_t fUniqueID;
};

#include "include/core/SkTextBlobBuilder.h"

#endif  // SkTextBlob_DEFINED
