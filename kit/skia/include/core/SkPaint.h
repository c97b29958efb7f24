// Copyright Orvo Studio authors.
#ifndef SkPaint_DEFINED
#define SkPaint_DEFINED

// How to draw: colour (or shader), style and stroke geometry, anti-aliasing,
// colour filter, image filter and blender. Value type; the effect objects
// are shared immutable references.

#include <optional>

#include "include/core/SkBlendMode.h"
#include "include/core/SkBlender.h"
#include "include/core/SkColor.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"

class SkColorSpace;
class SkMaskFilter;
class SkPathEffect;

class SK_API SkPaint {
 public:
  SkPaint() = default;
  explicit SkPaint(const SkColor4f& color, SkColorSpace* colorSpace = nullptr);
  SkPaint(const SkPaint&) = default;
  SkPaint(SkPaint&&) = default;
  SkPaint& operator=(const SkPaint&) = default;
  SkPaint& operator=(SkPaint&&) = default;

  friend bool operator==(const SkPaint& a, const SkPaint& b);
  friend bool operator!=(const SkPaint& a, const SkPaint& b) { return !(a == b); }

  void reset() { *this = SkPaint(); }

  bool isAntiAlias() const { return fAntiAlias; }
  void setAntiAlias(bool aa) { fAntiAlias = aa; }
  bool isDither() const { return fDither; }
  void setDither(bool dither) { fDither = dither; }

  enum Style : uint8_t {
    kFill_Style,
    kStroke_Style,
    kStrokeAndFill_Style,
  };
  static constexpr int kStyleCount = kStrokeAndFill_Style + 1;
  Style getStyle() const { return fStyle; }
  void setStyle(Style style) { fStyle = style; }
  void setStroke(bool stroke) { fStyle = stroke ? kStroke_Style : kFill_Style; }

  SkColor getColor() const { return fColor4f.toSkColor(); }
  SkColor4f getColor4f() const { return fColor4f; }
  void setColor(SkColor color) { fColor4f = SkColor4f::FromColor(color); }
  // The colour in `colorSpace` (null: sRGB) is converted to sRGB.
  void setColor(const SkColor4f& color, SkColorSpace* colorSpace = nullptr);
  void setColor4f(const SkColor4f& color, SkColorSpace* colorSpace = nullptr) {
    this->setColor(color, colorSpace);
  }
  uint8_t getAlpha() const;
  float getAlphaf() const { return fColor4f.fA; }
  void setAlpha(unsigned a) { this->setAlphaf(a * (1.0f / 255)); }
  void setAlphaf(float a);
  void setARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
    this->setColor(SkColorSetARGB(a, r, g, b));
  }

  SkScalar getStrokeWidth() const { return fWidth; }
  // Negative widths are ignored.
  void setStrokeWidth(SkScalar width) {
    if (width >= 0)
      fWidth = width;
  }
  SkScalar getStrokeMiter() const { return fMiterLimit; }
  void setStrokeMiter(SkScalar miter) {
    if (miter >= 0)
      fMiterLimit = miter;
  }

  enum Cap {
    kButt_Cap,
    kRound_Cap,
    kSquare_Cap,
    kLast_Cap = kSquare_Cap,
    kDefault_Cap = kButt_Cap,
  };
  static constexpr int kCapCount = kLast_Cap + 1;
  enum Join : uint8_t {
    kMiter_Join,
    kRound_Join,
    kBevel_Join,
    kLast_Join = kBevel_Join,
    kDefault_Join = kMiter_Join,
  };
  static constexpr int kJoinCount = kLast_Join + 1;
  Cap getStrokeCap() const { return fCap; }
  void setStrokeCap(Cap cap) { fCap = cap; }
  Join getStrokeJoin() const { return fJoin; }
  void setStrokeJoin(Join join) { fJoin = join; }

  SkShader* getShader() const { return fShader.get(); }
  sk_sp<SkShader> refShader() const { return fShader; }
  void setShader(sk_sp<SkShader> shader) { fShader = std::move(shader); }
  SkColorFilter* getColorFilter() const { return fColorFilter.get(); }
  sk_sp<SkColorFilter> refColorFilter() const { return fColorFilter; }
  void setColorFilter(sk_sp<SkColorFilter> colorFilter) { fColorFilter = std::move(colorFilter); }
  SkImageFilter* getImageFilter() const { return fImageFilter.get(); }
  sk_sp<SkImageFilter> refImageFilter() const { return fImageFilter; }
  void setImageFilter(sk_sp<SkImageFilter> imageFilter) { fImageFilter = std::move(imageFilter); }
  SkPathEffect* getPathEffect() const { return nullptr; }
  SkMaskFilter* getMaskFilter() const { return nullptr; }

  // The blend mode when the blender is a mode (source-over without one).
  std::optional<SkBlendMode> asBlendMode() const;
  SkBlendMode getBlendMode_or(SkBlendMode defaultMode) const {
    return this->asBlendMode().value_or(defaultMode);
  }
  bool isSrcOver() const;
  void setBlendMode(SkBlendMode mode);
  SkBlender* getBlender() const { return fBlender.get(); }
  sk_sp<SkBlender> refBlender() const { return fBlender; }
  // Null means source-over.
  void setBlender(sk_sp<SkBlender> blender);

  // True when drawing with this paint can change no pixel.
  bool nothingToDraw() const;
  bool canComputeFastBounds() const { return true; }
  // Bounds of what drawing `orig` with this paint can touch (stroke width
  // and image filter included), in the same space as `orig`.
  const SkRect& computeFastBounds(const SkRect& orig, SkRect* storage) const;
  const SkRect& computeFastStrokeBounds(const SkRect& orig, SkRect* storage) const;

 private:
  sk_sp<SkShader> fShader;
  sk_sp<SkColorFilter> fColorFilter;
  sk_sp<SkImageFilter> fImageFilter;
  sk_sp<SkBlender> fBlender;
  SkColor4f fColor4f = {0, 0, 0, 1};
  SkScalar fWidth = 0;
  SkScalar fMiterLimit = 4;
  Cap fCap = kButt_Cap;
  Join fJoin = kMiter_Join;
  Style fStyle = kFill_Style;
  bool fAntiAlias = false;
  bool fDither = false;
};

#endif  // SkPaint_DEFINED
