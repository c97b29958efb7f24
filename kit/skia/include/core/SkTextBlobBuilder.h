// Copyright Orvo Studio authors.
#ifndef SkTextBlobBuilder_DEFINED
#define SkTextBlobBuilder_DEFINED

// Builds an SkTextBlob run by run. Each alloc* returns buffers for the
// caller to fill; they stay valid until make(). Single-threaded.

#include <vector>

#include "include/core/SkFont.h"
#include "include/core/SkRefCnt.h"

class SkTextBlob;

class SK_API SkTextBlobBuilder {
 public:
  SkTextBlobBuilder();
  ~SkTextBlobBuilder();

  struct RunBuffer {
    SkGlyphID* glyphs;
    SkScalar* pos;
    char* utf8text;
    uint32_t* clusters;
    SkPoint* points() const { return reinterpret_cast<SkPoint*>(pos); }
  };

  // Glyphs placed by their advances from (x, y).
  const RunBuffer& allocRun(const SkFont& font,
                            int count,
                            SkScalar x,
                            SkScalar y,
                            const SkRect* bounds = nullptr);
  // One x per glyph, all at `y`.
  const RunBuffer& allocRunPosH(const SkFont& font,
                                int count,
                                SkScalar y,
                                const SkRect* bounds = nullptr);
  // One point per glyph.
  const RunBuffer& allocRunPos(const SkFont& font, int count, const SkRect* bounds = nullptr);
  // The blob of every run so far (null when there are no glyphs); the
  // builder starts over.
  sk_sp<SkTextBlob> make();

 private:
  enum class Positioning { kDefault, kHorizontal, kFull };
  struct PendingRun {
    SkFont font;
    Positioning positioning;
    SkPoint offset;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkScalar> pos;
    std::vector<char> text;
    std::vector<uint32_t> clusters;
  };
  const RunBuffer& alloc(const SkFont& font, int count, Positioning positioning, SkPoint offset);

  std::vector<PendingRun> fRuns;
  RunBuffer fCurrent = {nullptr, nullptr, nullptr, nullptr};
};

#endif  // SkTextBlobBuilder_DEFINED
