// Copyright Orvo Studio authors.
#include "include/core/SkTextBlob.h"

#include <atomic>
#include <cstring>

#include "include/core/SkPath.h"

namespace {
uint32_t NextBlobID() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Ink bounds of a run, outset by one pixel for anti-aliased edges.
SkRect RunBounds(const SkTextBlob::Run& run) {
  SkMatrix m = run.font.glyphMatrix();
  SkRect bounds = SkRect::MakeEmpty();
  for (size_t i = 0; i < run.glyphs.size(); ++i) {
    SkRect g = m.mapRect(run.font.getTypeface()->glyphBounds(run.glyphs[i]));
    if (g.isEmpty())
      continue;
    bounds.join(g.makeOffset(run.positions[i].fX, run.positions[i].fY));
  }
  if (!bounds.isEmpty())
    bounds.outset(1, 1);
  return bounds;
}

}  // namespace

SkTextBlob::SkTextBlob(std::vector<Run> runs, const SkRect& bounds)
    : fRuns(std::move(runs)), fBounds(bounds), fUniqueID(NextBlobID()) {}

bool SkTextBlob::Iter::next(Run* run) {
  if (fIndex >= fBlob->fRuns.size())
    return false;
  const SkTextBlob::Run& r = fBlob->fRuns[fIndex++];
  if (run) {
    run->fTypeface = r.font.getTypeface();
    run->fGlyphCount = static_cast<int>(r.glyphs.size());
    run->fGlyphIndices = r.glyphs.data();
  }
  return true;
}

SkPath SkTextBlob::toPath() const {
  SkPath path;
  for (const Run& run : fRuns) {
    SkMatrix m = run.font.glyphMatrix();
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      SkPath glyph = run.font.getTypeface()->glyphPath(run.glyphs[i]);
      if (glyph.isEmpty())
        continue;
      SkMatrix place = m;
      place.postTranslate(run.positions[i].fX, run.positions[i].fY);
      path.addPath(glyph, place);
    }
  }
  return path;
}

sk_sp<SkTextBlob> SkTextBlob::MakeFromText(const void* text,
                                           size_t byteLength,
                                           const SkFont& font,
                                           SkTextEncoding encoding) {
  int count = font.countText(text, byteLength, encoding);
  if (count <= 0)
    return nullptr;
  SkTextBlobBuilder builder;
  const auto& buffer = builder.allocRun(font, count, 0, 0);
  font.textToGlyphs(text, byteLength, encoding, buffer.glyphs, count);
  return builder.make();
}

sk_sp<SkTextBlob> SkTextBlob::MakeFromString(const char* string,
                                             const SkFont& font,
                                             SkTextEncoding encoding) {
  if (!string)
    return nullptr;
  return MakeFromText(string, std::strlen(string), font, encoding);
}

sk_sp<SkTextBlob> SkTextBlob::MakeFromPosTextH(const void* text,
                                               size_t byteLength,
                                               const SkScalar xpos[],
                                               SkScalar constY,
                                               const SkFont& font,
                                               SkTextEncoding encoding) {
  int count = font.countText(text, byteLength, encoding);
  if (count <= 0)
    return nullptr;
  SkTextBlobBuilder builder;
  const auto& buffer = builder.allocRunPosH(font, count, constY);
  font.textToGlyphs(text, byteLength, encoding, buffer.glyphs, count);
  std::memcpy(buffer.pos, xpos, static_cast<size_t>(count) * sizeof(SkScalar));
  return builder.make();
}

sk_sp<SkTextBlob> SkTextBlob::MakeFromPosText(const void* text,
                                              size_t byteLength,
                                              const SkPoint pos[],
                                              const SkFont& font,
                                              SkTextEncoding encoding) {
  int count = font.countText(text, byteLength, encoding);
  if (count <= 0)
    return nullptr;
  SkTextBlobBuilder builder;
  const auto& buffer = builder.allocRunPos(font, count);
  font.textToGlyphs(text, byteLength, encoding, buffer.glyphs, count);
  std::memcpy(buffer.pos, pos, static_cast<size_t>(count) * sizeof(SkPoint));
  return builder.make();
}

SkTextBlobBuilder::SkTextBlobBuilder() = default;
SkTextBlobBuilder::~SkTextBlobBuilder() = default;

const SkTextBlobBuilder::RunBuffer& SkTextBlobBuilder::alloc(const SkFont& font,
                                                             int count,
                                                             Positioning positioning,
                                                             SkPoint offset) {
  if (count < 0)
    count = 0;
  PendingRun run{font, positioning, offset, {}, {}, {}, {}};
  size_t n = static_cast<size_t>(count);
  run.glyphs.assign(n, 0);
  size_t perGlyph =
      positioning == Positioning::kFull ? 2 : (positioning == Positioning::kHorizontal ? 1 : 0);
  run.pos.assign(n * perGlyph, 0);
  fRuns.push_back(std::move(run));
  PendingRun& r = fRuns.back();
  fCurrent.glyphs = r.glyphs.data();
  fCurrent.pos = r.pos.empty() ? nullptr : r.pos.data();
  fCurrent.utf8text = nullptr;
  fCurrent.clusters = nullptr;
  return fCurrent;
}

const SkTextBlobBuilder::RunBuffer& SkTextBlobBuilder::allocRun(const SkFont& font,
                                                                int count,
                                                                SkScalar x,
                                                                SkScalar y,
                                                                const SkRect*) {
  return this->alloc(font, count, Positioning::kDefault, {x, y});
}

const SkTextBlobBuilder::RunBuffer& SkTextBlobBuilder::allocRunPosH(const SkFont& font,
                                                                    int count,
                                                                    SkScalar y,
                                                                    const SkRect*) {
  return this->alloc(font, count, Positioning::kHorizontal, {0, y});
}

const SkTextBlobBuilder::RunBuffer& SkTextBlobBuilder::allocRunPos(const SkFont& font,
                                                                   int count,
                                                                   const SkRect*) {
  return this->alloc(font, count, Positioning::kFull, {0, 0});
}

sk_sp<SkTextBlob> SkTextBlobBuilder::make() {
  std::vector<SkTextBlob::Run> runs;
  SkRect bounds = SkRect::MakeEmpty();
  for (PendingRun& pending : fRuns) {
    if (pending.glyphs.empty())
      continue;
    SkTextBlob::Run run;
    run.font = pending.font;
    run.glyphs = pending.glyphs;
    size_t n = run.glyphs.size();
    run.positions.resize(n);
    switch (pending.positioning) {
      case Positioning::kDefault:
        run.font.getPos(run.glyphs.data(), static_cast<int>(n), run.positions.data(),
                        pending.offset);
        break;
      case Positioning::kHorizontal:
        for (size_t i = 0; i < n; ++i)
          run.positions[i] = {pending.pos[i], pending.offset.fY};
        break;
      case Positioning::kFull:
        for (size_t i = 0; i < n; ++i)
          run.positions[i] = {pending.pos[2 * i], pending.pos[2 * i + 1]};
        break;
    }
    SkRect rb = RunBounds(run);
    bounds.join(rb);
    runs.push_back(std::move(run));
  }
  fRuns.clear();
  fCurrent = {nullptr, nullptr, nullptr, nullptr};
  if (runs.empty())
    return nullptr;
  return sk_sp<SkTextBlob>(new SkTextBlob(std::move(runs), bounds));
}
