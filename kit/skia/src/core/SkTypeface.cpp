// Copyright Orvo Studio authors.
#include "include/core/SkTypeface.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <atomic>
#include <vector>

#include "include/core/SkFontMetrics.h"
#include "src/core/SkQtPath.h"
#include "src/core/SkUTF.h"

namespace {

uint32_t NextTypefaceID() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

uint16_t ReadU16(const QByteArray& table, int offset) {
  if (table.size() < offset + 2)
    return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(table[offset]) << 8) |
                               static_cast<uint8_t>(table[offset + 1]));
}

int16_t ReadS16(const QByteArray& table, int offset) {
  return static_cast<int16_t>(ReadU16(table, offset));
}

}  // namespace

struct SkTypeface::Glyph {
  SkPath path;  // em units
  SkRect bounds;
  float advance = 0;
};

SkTypeface::SkTypeface() : fUniqueID(NextTypefaceID()) {}

SkTypeface::SkTypeface(const QRawFont& font) : fUniqueID(NextTypefaceID()) {
  if (!font.isValid())
    return;
  fFont = std::make_unique<QRawFont>(font);
  fUnitsPerEm = std::max(1, static_cast<int>(font.unitsPerEm()));
  // At a pixel size of one em in font units, Qt hands out outlines and
  // advances in design units, which then scale exactly to any size.
  fFont->setPixelSize(fUnitsPerEm);
  fFamilyName = SkString(font.familyName().toStdString());
  int slant = font.style() == QFont::StyleItalic    ? SkFontStyle::kItalic_Slant
              : font.style() == QFont::StyleOblique ? SkFontStyle::kOblique_Slant
                                                    : SkFontStyle::kUpright_Slant;
  fStyle = SkFontStyle(font.weight(), SkFontStyle::kNormal_Width,
                       static_cast<SkFontStyle::Slant>(slant));
  fGlyphCount = ReadU16(font.fontTable("maxp"), 4);
  QByteArray head = font.fontTable("head");
  if (head.size() >= 54) {
    float em = static_cast<float>(fUnitsPerEm);
    fBounds = SkRect::MakeLTRB(ReadS16(head, 36) / em, -ReadS16(head, 42) / em,
                               ReadS16(head, 40) / em, -ReadS16(head, 38) / em);
  }
  QByteArray post = font.fontTable("post");
  fFixedPitch = post.size() >= 16 && (ReadU16(post, 12) | ReadU16(post, 14)) != 0;
  float em = static_cast<float>(fUnitsPerEm);
  fAscent = static_cast<float>(fFont->ascent()) / em;
  fDescent = static_cast<float>(fFont->descent()) / em;
  fLeading = static_cast<float>(fFont->leading()) / em;
  fXHeight = static_cast<float>(fFont->xHeight()) / em;
  fUnderlinePosition = static_cast<float>(fFont->underlinePosition()) / em;
  fUnderlineThickness = static_cast<float>(fFont->lineThickness()) / em;
  QByteArray os2 = font.fontTable("OS/2");
  if (os2.size() >= 90)
    fCapHeight = ReadS16(os2, 88) / em;
}

SkTypeface::~SkTypeface() = default;

sk_sp<SkTypeface> SkTypeface::MakeEmpty() {
  static SkTypeface* empty = new SkTypeface();
  return sk_ref_sp(empty);
}

bool SkTypeface::Equal(const SkTypeface* a, const SkTypeface* b) {
  if (a == b)
    return true;
  if (!a || !b)
    return false;
  return a->fUniqueID == b->fUniqueID;
}

const QRawFont& SkTypeface::rawFont() const {
  static const QRawFont* invalid = new QRawFont();
  return fFont ? *fFont : *invalid;
}

const SkTypeface::Glyph& SkTypeface::glyph(SkGlyphID id) const {
  // Called with fMutex held.
  auto it = fGlyphs.find(id);
  if (it != fGlyphs.end())
    return *it->second;
  auto g = std::make_unique<Glyph>();
  if (fFont && id < fGlyphCount) {
    float em = static_cast<float>(fUnitsPerEm);
    g->path = SkPathFromQPainterPath(fFont->pathForGlyph(id)).makeScale(1 / em, 1 / em);
    g->bounds = g->path.computeTightBounds();
    QList<QPointF> advances = fFont->advancesForGlyphIndexes(QList<quint32>{id});
    if (!advances.isEmpty())
      g->advance = static_cast<float>(advances.first().x()) / em;
  }
  const Glyph& ref = *g;
  fGlyphs.emplace(id, std::move(g));
  return ref;
}

SkPath SkTypeface::glyphPath(SkGlyphID id) const {
  std::lock_guard<std::mutex> lock(fMutex);
  return this->glyph(id).path;
}

SkRect SkTypeface::glyphBounds(SkGlyphID id) const {
  std::lock_guard<std::mutex> lock(fMutex);
  return this->glyph(id).bounds;
}

float SkTypeface::glyphAdvance(SkGlyphID id) const {
  std::lock_guard<std::mutex> lock(fMutex);
  return this->glyph(id).advance;
}

void SkTypeface::metrics(SkFontMetrics* m) const {
  *m = SkFontMetrics();
  m->fAscent = -fAscent;
  m->fDescent = fDescent;
  m->fLeading = fLeading;
  m->fTop = fBounds.fTop;
  m->fBottom = fBounds.fBottom;
  m->fXMin = fBounds.fLeft;
  m->fXMax = fBounds.fRight;
  m->fXHeight = fXHeight;
  m->fCapHeight = fCapHeight;
  m->fUnderlinePosition = fUnderlinePosition;
  m->fUnderlineThickness = fUnderlineThickness;
}

SkGlyphID SkTypeface::unicharToGlyph(SkUnichar unichar) const {
  SkGlyphID g = 0;
  this->unicharsToGlyphs(&unichar, 1, &g);
  return g;
}

void SkTypeface::unicharsToGlyphs(const SkUnichar unichars[], int count, SkGlyphID glyphs[]) const {
  std::lock_guard<std::mutex> lock(fMutex);
  for (int i = 0; i < count; ++i) {
    glyphs[i] = 0;
    if (!fFont)
      continue;
    char32_t c = static_cast<char32_t>(unichars[i]);
    QString s = QString::fromUcs4(&c, 1);
    QList<quint32> ids = fFont->glyphIndexesForString(s);
    if (!ids.isEmpty() && ids.first() <= 0xFFFF)
      glyphs[i] = static_cast<SkGlyphID>(ids.first());
  }
}

int SkTypeface::textToGlyphs(const void* text,
                             size_t byteLength,
                             SkTextEncoding encoding,
                             SkGlyphID glyphs[],
                             int maxGlyphCount) const {
  std::vector<SkUnichar> unichars;
  if (encoding == SkTextEncoding::kGlyphID) {
    int count = static_cast<int>(byteLength / 2);
    if (glyphs) {
      const uint16_t* ids = static_cast<const uint16_t*>(text);
      for (int i = 0; i < std::min(count, maxGlyphCount); ++i)
        glyphs[i] = ids[i];
    }
    return count;
  }
  if (!SkUTF::ToUTF32(text, byteLength, encoding, &unichars))
    return 0;
  int count = static_cast<int>(unichars.size());
  if (glyphs && maxGlyphCount > 0) {
    std::vector<SkGlyphID> out(unichars.size());
    this->unicharsToGlyphs(unichars.data(), count, out.data());
    for (int i = 0; i < std::min(count, maxGlyphCount); ++i)
      glyphs[i] = out[static_cast<size_t>(i)];
  }
  return count;
}
