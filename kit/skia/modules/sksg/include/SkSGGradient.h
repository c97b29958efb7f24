// Copyright Orvo Studio authors.
#ifndef SkSGGradient_DEFINED
#define SkSGGradient_DEFINED

// The base of gradient shader nodes: colour stops and a tile mode. The
// geometry comes from LinearGradient or RadialGradient.

#include <vector>

#include "include/core/SkColor.h"
#include "include/core/SkTileMode.h"
#include "modules/sksg/include/SkSGShader.h"

namespace sksg {

class Gradient : public Shader {
 public:
  struct ColorStop {
    SkScalar fPosition;
    SkColor4f fColor;
    bool operator==(const ColorStop& other) const {
      return fPosition == other.fPosition && fColor == other.fColor;
    }
  };

  SG_ATTRIBUTE(ColorStops, std::vector<ColorStop>, fColorStops)
  SG_ATTRIBUTE(TileMode, SkTileMode, fTileMode)

 protected:
  Gradient() = default;
  sk_sp<SkShader> onRevalidateShader() final;
  virtual sk_sp<SkShader> onMakeShader(const std::vector<SkColor4f>& colors,
                                       const std::vector<SkScalar>& positions) const = 0;

 private:
  std::vector<ColorStop> fColorStops;
  SkTileMode fTileMode = SkTileMode::kClamp;
};

}  // namespace sksg

#include "modules/sksg/include/SkSGLinearGradient.h"
#include "modules/sksg/include/SkSGRadialGradient.h"

#endif  // SkSGGradient_DEFINED
