// Copyright Orvo Studio authors.
#ifndef SkSGColor_DEFINED
#define SkSGColor_DEFINED

// A solid colour paint.

#include "modules/sksg/include/SkSGPaintNode.h"

namespace sksg {

class Color : public PaintNode {
 public:
  static sk_sp<Color> Make(SkColor c) { return sk_sp<Color>(new Color(c)); }
  SG_ATTRIBUTE(Color, SkColor, fColor)

 protected:
  void onApplyToPaint(SkPaint* paint) const override { paint->setColor(fColor); }

 private:
  explicit Color(SkColor c) : fColor(c) {}
  SkColor fColor;
};

}  // namespace sksg

#endif  // SkSGColor_DEFINED
