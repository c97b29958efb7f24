// Copyright Orvo Studio authors.
#ifndef SkPictureShader_DEFINED
#define SkPictureShader_DEFINED

// Repeats a tile of a picture. Each draw rasterises the tile at the scale
// the draw needs (the matrix's axis scales, capped at 4096 pixels a side)
// and samples that image with the tile modes and filter; the tile sits at
// its own position in the shader's space.

#include "include/core/SkPicture.h"
#include "src/shaders/SkShaderBase.h"

class SkPictureShader final : public SkShaderBase {
 public:
  static sk_sp<SkShader> Make(sk_sp<SkPicture> picture,
                              SkTileMode tmx,
                              SkTileMode tmy,
                              SkFilterMode filter,
                              const SkMatrix* localMatrix,
                              const SkRect* tile);
  SkPictureShader(sk_sp<SkPicture> picture,
                  SkTileMode tmx,
                  SkTileMode tmy,
                  SkFilterMode filter,
                  const SkRect& tile);

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;

 private:
  sk_sp<SkPicture> fPicture;
  SkTileMode fTileX, fTileY;
  SkFilterMode fFilter;
  SkRect fTile;
};

#endif  // SkPictureShader_DEFINED
