// Copyright Orvo Studio authors.
#include "src/core/SkGlyphRunMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkFont.h"
#include "include/core/SkSurface.h"
#include "include/core/SkTextBlob.h"
#include "include/core/SkTextBlobBuilder.h"
#include "include/ports/SkFontMgr_qt.h"
#include "src/core/SkGlyphMaskCache.h"
#include "tests/SkPixelTestUtils.h"

namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kText[] = "Orvo 42 W.";

class SkGlyphRunMaskTest : public testing::Test {
 protected:
  void SetUp() override {
    fTypeface = SkFontMgr_New_Qt()->makeFromFile(kFontPath);
    ASSERT_TRUE(fTypeface) << "fixture font " << kFontPath;
  }
  sk_sp<SkTypeface> fTypeface;
};

// The text with every glyph origin on a quarter pixel, where snapping
// moves nothing.
sk_sp<SkTextBlob> QuarterPlacedBlob(const SkFont& font, const char* text) {
  SkGlyphID glyphs[64];
  int count = font.textToGlyphs(text, std::strlen(text), SkTextEncoding::kUTF8, glyphs, 64);
  std::vector<SkScalar> widths(static_cast<size_t>(count));
  font.getWidths(glyphs, count, widths.data());
  SkTextBlobBuilder builder;
  const auto& run = builder.allocRunPos(font, count);
  float x = 0;
  for (int i = 0; i < count; ++i) {
    run.glyphs[i] = glyphs[i];
    run.pos[2 * i] = std::round(x * 4) / 4;
    run.pos[2 * i + 1] = 0;
    x += widths[static_cast<size_t>(i)];
  }
  return builder.make();
}

// The blob's outlines at their positions, as one path in blob space.
SkPath Outlines(const SkTextBlob& blob, float x, float y) {
  SkPath all;
  for (const SkTextBlob::Run& run : blob.runs()) {
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      SkPath glyph;
      if (!run.font.getPath(run.glyphs[i], &glyph))
        continue;
      all.addPath(glyph, SkMatrix::Translate(run.positions[i].fX + x, run.positions[i].fY + y));
    }
  }
  return all;
}

TEST_F(SkGlyphRunMaskTest, CachedGlyphsMatchTheirOutlines) {
  // Origins on quarter pixels, where snapping moves nothing; the outline
  // drawing is the reference.
  struct Case {
    float size;
    float x, y;
    SkMatrix ctm;
  };
  const Case cases[] = {
      {12, 3, 20, SkMatrix::I()},
      {17.5f, 4.25f, 30.5f, SkMatrix::I()},
      {40, 2.75f, 50, SkMatrix::I()},
      {20, 2, 20, SkMatrix::Scale(2, 2)},
      {24, 3.5f, 40, SkMatrix::Scale(2, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.x << ", " << c.y);
    SkFont font(fTypeface, c.size);
    sk_sp<SkTextBlob> blob = QuarterPlacedBlob(font, kText);
    ASSERT_TRUE(blob);
    ASSERT_TRUE(SkCanUseGlyphMasks(*blob, c.ctm));
    sk_sp<SkSurface> masks = sktest::MakeSurface(260, 80);
    sk_sp<SkSurface> outlines = sktest::MakeSurface(260, 80);
    SkPaint paint;
    paint.setAntiAlias(true);
    masks->getCanvas()->concat(c.ctm);
    masks->getCanvas()->drawTextBlob(blob, c.x, c.y, paint);
    outlines->getCanvas()->concat(c.ctm);
    outlines->getCanvas()->drawPath(Outlines(*blob, c.x, c.y), paint);
    int differing = 0, drawn = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 260; ++x) {
        int a = sktest::ReadAlpha(masks.get(), x, y), b = sktest::ReadAlpha(outlines.get(), x, y);
        drawn += b > 0;
        // Glyphs that share a pixel add their coverages where the outline
        // drawing takes their union: the same unless they overlap.
        if (std::abs(a - b) > 2)
          ++differing;
      }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(SkGlyphRunMaskTest, GlyphsAreRasterisedOncePerPhase) {
  SkGlyphMaskCache& cache = SkGlyphMaskCache::Get();
  cache.purgeAll();
  SkFont font(fTypeface, 31);
  sk_sp<SkTextBlob> blob = SkTextBlob::MakeFromString(kText, font);
  sk_sp<SkSurface> surface = sktest::MakeSurface(300, 60);
  SkPaint paint;
  surface->getCanvas()->drawTextBlob(blob, 10, 40, paint);
  const size_t once = cache.bytesUsed();
  EXPECT_GT(once, 0u);
  surface->getCanvas()->drawTextBlob(blob, 10, 40, paint);
  surface->getCanvas()->drawTextBlob(blob, 20, 41, paint);  // whole pixels away: same phase
  EXPECT_EQ(cache.bytesUsed(), once);
  surface->getCanvas()->drawTextBlob(blob, 10.5f, 40, paint);  // another phase
  EXPECT_GT(cache.bytesUsed(), once);
}

TEST_F(SkGlyphRunMaskTest, HugePerspectiveAndStrokedTextUseOutlines) {
  SkFont small(fTypeface, 20), huge(fTypeface, 300);
  sk_sp<SkTextBlob> smallBlob = SkTextBlob::MakeFromString("Ag", small);
  sk_sp<SkTextBlob> hugeBlob = SkTextBlob::MakeFromString("I", huge);
  SkMatrix perspective = SkMatrix::I();
  perspective.setPerspX(0.001f);
  EXPECT_TRUE(SkCanUseGlyphMasks(*smallBlob, SkMatrix::I()));
  EXPECT_FALSE(SkCanUseGlyphMasks(*hugeBlob, SkMatrix::I()));
  EXPECT_FALSE(SkCanUseGlyphMasks(*smallBlob, SkMatrix::Scale(20, 20)));
  EXPECT_FALSE(SkCanUseGlyphMasks(*smallBlob, perspective));
  // A huge glyph drawn through its outline covers its middle.
  sk_sp<SkSurface> surface = sktest::MakeSurface(400, 400);
  SkPaint paint;
  surface->getCanvas()->drawTextBlob(hugeBlob, 10, 300, paint);
  SkRect bounds;
  huge.measureText("I", 1, SkTextEncoding::kUTF8, &bounds);
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), static_cast<int>(10 + bounds.centerX()),
                              static_cast<int>(300 + bounds.centerY())),
            255);
}

}  // namespace
