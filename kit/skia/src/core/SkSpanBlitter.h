// Copyright Orvo Studio authors.
#ifndef SkSpanBlitter_DEFINED
#define SkSpanBlitter_DEFINED

// Colours destination pixels for one draw: source colour (paint colour or
// shader), paint alpha, colour filter, blender, then a lerp with the
// coverage. Runs of pixels arrive in global device coordinates; the
// destination pixmap sits at `origin` in that space.
// Two roads give the same results (to one 8-bit step): 8-bit integer code
// for N32 destinations with a solid colour or an N32-capable shader, a
// blend mode whose formula needs only products (Porter-Duff, plus, modulate,
// screen, multiply), and no colour filter; float code for everything else.
// Threading: immutable after Make; blitRow may run on several threads at
// once for disjoint rows.

#include <memory>

#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"
#include "src/shaders/SkShaderBase.h"

class SkBlenderBase;
struct SkBlendRowProcs;
class SkColorFilterBase;

class SkSpanBlitter {
 public:
  // `shader` overrides the paint's shader (null: the paint's); `ctm` maps the
  // shader's space to global device pixels. Null when nothing can change.
  static std::unique_ptr<SkSpanBlitter> Make(const SkPixmap& dst,
                                             SkIPoint origin,
                                             const SkPaint& paint,
                                             const SkMatrix& ctm,
                                             const SkShader* shader = nullptr);

  // Blits [x, x + count) of row y; `coverage` (null: full) holds one byte per
  // pixel.
  void blitRow(int x, int y, int count, const uint8_t* coverage) const;

  SkSpanBlitter(const SkPixmap& dst, SkIPoint origin);

 private:
  enum class Road { kSolidN32, kShaderN32, kFloat };
  void blitRowN32(int x, int y, int count, const uint8_t* coverage) const;
  void blitRowFloat(int x, int y, int count, const uint8_t* coverage) const;
  // Source or source-over of `count` shaded pixels onto `dst` through
  // `coverage` (null: full).
  void blendSpanN32(const uint32_t* pixels, uint32_t* dst, const uint8_t* coverage, int count)
      const;
  // The integer road for modes other than source and source-over.
  void blitRowN32General(int x, int y, int count, const uint8_t* coverage, uint32_t* dst) const;

  SkPixmap fDst;
  SkIPoint fOrigin;
  Road fRoad = Road::kFloat;
  std::unique_ptr<SkShaderContext> fShaderContext;
  float fPaintAlpha = 1;
  uint32_t fPaintAlpha8 = 255;
  SkPMColor4f fSolid = {0, 0, 0, 0};  // premultiplied, destination space
  uint32_t fSolidN32 = 0;
  sk_sp<SkColorFilter> fColorFilter;  // only when the source is not solid
  sk_sp<SkBlender> fBlender;
  SkBlendMode fMode = SkBlendMode::kSrcOver;
  bool fModeIsBlender = true;  // fMode describes fBlender
  const SkBlendRowProcs* fBlendRows = nullptr;  // the integer road's blend
  bool fSourceOpaque = false;
};

#endif  // SkSpanBlitter_DEFINED
