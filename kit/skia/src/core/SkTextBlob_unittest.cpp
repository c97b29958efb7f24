// Copyright Orvo Studio authors.
#include "include/core/SkTextBlob.h"

#include <gtest/gtest.h>

#include <QRawFont>

#include <random>
#include <string>

#include "include/core/SkCanvas.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkSurface.h"
#include "include/ports/SkFontMgr_qt.h"
#include "include/ports/SkTypeface_qt.h"
#include "tests/SkPixelTestUtils.h"

namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class SkTextBlobTest : public testing::Test {
 protected:
  void SetUp() override {
    fTypeface = SkFontMgr_New_Qt()->makeFromFile(kFontPath);
    ASSERT_TRUE(fTypeface) << "fixture font " << kFontPath;
  }
  sk_sp<SkTypeface> fTypeface;
};

TEST_F(SkTextBlobTest, TypefaceMapsTextToGlyphsAndMetrics) {
  SkFont font(fTypeface, 20);
  SkGlyphID glyphs[8];
  // "Aé€" is three code points in six UTF-8 bytes.
  const char text[] = "A\xC3\xA9\xE2\x82\xAC";
  EXPECT_EQ(font.textToGlyphs(text, 6, SkTextEncoding::kUTF8, glyphs, 8), 3);
  EXPECT_NE(glyphs[0], 0);
  EXPECT_NE(glyphs[1], glyphs[0]);
  EXPECT_EQ(font.countText("\xC3", 1, SkTextEncoding::kUTF8), 0) << "truncated UTF-8 is refused";
  SkFontMetrics metrics;
  font.getMetrics(&metrics);
  EXPECT_LT(metrics.fAscent, -10);
  EXPECT_GT(metrics.fDescent, 2);
  SkRect bounds;
  float width = font.measureText("Hello", 5, SkTextEncoding::kUTF8, &bounds);
  EXPECT_GT(width, 40);
  EXPECT_LT(bounds.fTop, -10);
  EXPECT_TRUE(SkMakeTypefaceFromQRawFont(QRawFont())->countGlyphs() == 0)
      << "invalid raw font: empty typeface";
}

TEST_F(SkTextBlobTest, BoundsAreConservativeForEveryDrawnPixel) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> size(6, 40), position(0, 60), skew(-0.5f, 0.5f);
  const char* words[] = {"Orvo", "gjpqy", "W!|", "Hello, world", "\xC3\x85ngstr\xC3\xB6m"};
  for (int trial = 0; trial < 25; ++trial) {
    SkFont font(fTypeface, size(random));
    if (trial % 3 == 0)
      font.setSkewX(skew(random));
    if (trial % 4 == 0)
      font.setEdging(SkFont::Edging::kAlias);
    const char* word = words[trial % 5];
    SkTextBlobBuilder builder;
    int count = font.countText(word, strlen(word), SkTextEncoding::kUTF8);
    const auto& run = builder.allocRunPos(font, count);
    font.textToGlyphs(word, strlen(word), SkTextEncoding::kUTF8, run.glyphs, count);
    for (int i = 0; i < count; ++i)
      run.points()[i] = {position(random) * 0.2f + i * font.getSize() * 0.6f, 0};
    sk_sp<SkTextBlob> blob = builder.make();
    ASSERT_TRUE(blob);
    float x = position(random), y = 40 + position(random) * 0.5f;
    sk_sp<SkSurface> surface = sktest::MakeSurface(160, 120);
    SkPaint paint;
    paint.setColor(SK_ColorBLACK);
    surface->getCanvas()->drawTextBlob(blob, x, y, paint);
    SkIRect allowed = blob->bounds().makeOffset(x, y).roundOut();
    int inked = 0;
    for (int py = 0; py < 120; ++py) {
      for (int px = 0; px < 160; ++px) {
        int alpha = sktest::ReadAlpha(surface.get(), px, py);
        if (alpha)
          ++inked;
        if (!allowed.contains(px, py)) {
          ASSERT_EQ(alpha, 0) << "trial " << trial << " at " << px << ", " << py;
        }
      }
    }
    EXPECT_GT(inked, 10) << "trial " << trial;
  }
}

TEST_F(SkTextBlobTest, DefaultRunsAdvanceAndEmptyTextMakesNoBlob) {
  SkFont font(fTypeface, 16);
  sk_sp<SkTextBlob> blob = SkTextBlob::MakeFromString("ab", font);
  ASSERT_TRUE(blob);
  ASSERT_EQ(blob->runs().size(), 1u);
  const SkTextBlob::Run& run = blob->runs()[0];
  SkScalar widths[1];
  font.getWidths(&run.glyphs[0], 1, widths);
  EXPECT_FLOAT_EQ(run.positions[1].fX, widths[0]);
  EXPECT_FALSE(SkTextBlob::MakeFromString("", font));
  EXPECT_FALSE(SkTextBlobBuilder().make());
  // The empty typeface draws nothing.
  sk_sp<SkTextBlob> empty = SkTextBlob::MakeFromString("ab", SkFont(SkTypeface::MakeEmpty(), 16));
  sk_sp<SkSurface> surface = sktest::MakeSurface(40, 40);
  if (empty)
    surface->getCanvas()->drawTextBlob(empty, 5, 30, SkPaint());
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(sktest::ReadAlpha(surface.get(), x, y), 0);
    }
  }
}

}  // namespace
