// Copyright Orvo Studio authors.
#include "src/shaders/SkPictureShader.h"

#include <algorithm>
#include <cmath>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkSurface.h"
#include "src/shaders/SkImageShader.h"

namespace {
// Largest side of a rasterised tile; beyond it the tile is drawn coarser
// and magnified, which bounds the memory of one draw.
constexpr float kMaxTileSide = 4096;
}  // namespace

sk_sp<SkShader> SkPictureShader::Make(sk_sp<SkPicture> picture,
                                      SkTileMode tmx,
                                      SkTileMode tmy,
                                      SkFilterMode filter,
                                      const SkMatrix* localMatrix,
                                      const SkRect* tile) {
  if (!picture)
    return nullptr;
  SkRect t = tile ? *tile : picture->cullRect();
  if (t.isEmpty() || !t.isFinite())
    return SkShaders::Empty();
  sk_sp<SkShader> shader = sk_make_sp<SkPictureShader>(std::move(picture), tmx, tmy, filter, t);
  if (localMatrix && !localMatrix->isIdentity())
    return shader->makeWithLocalMatrix(*localMatrix);
  return shader;
}

SkPictureShader::SkPictureShader(sk_sp<SkPicture> picture,
                                 SkTileMode tmx,
                                 SkTileMode tmy,
                                 SkFilterMode filter,
                                 const SkRect& tile)
    : fPicture(std::move(picture)), fTileX(tmx), fTileY(tmy), fFilter(filter), fTile(tile) {}

std::unique_ptr<SkShaderContext> SkPictureShader::makeContext(const SkShaderContextRec& rec) const {
  // Raster scale: the lengths of the matrix's axes (1 under perspective).
  float sx = 1, sy = 1;
  if (!rec.fMatrix.hasPerspective()) {
    sx = SkPoint::Length(rec.fMatrix.getScaleX(), rec.fMatrix.getSkewY());
    sy = SkPoint::Length(rec.fMatrix.getSkewX(), rec.fMatrix.getScaleY());
  }
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
    return nullptr;
  sx = std::min(sx, kMaxTileSide / fTile.width());
  sy = std::min(sy, kMaxTileSide / fTile.height());
  int width = std::max(1, static_cast<int>(std::ceil(fTile.width() * sx)));
  int height = std::max(1, static_cast<int>(std::ceil(fTile.height() * sy)));
  // The exact scale that makes the tile fill the integer image.
  float scaleX = width / fTile.width();
  float scaleY = height / fTile.height();
  sk_sp<SkColorSpace> cs =
      rec.fDstColorSpace ? sk_ref_sp(const_cast<SkColorSpace*>(rec.fDstColorSpace)) : nullptr;
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(width, height, cs));
  if (!surface)
    return nullptr;
  SkCanvas* canvas = surface->getCanvas();
  canvas->scale(scaleX, scaleY);
  canvas->translate(-fTile.fLeft, -fTile.fTop);
  canvas->clipRect(fTile);
  canvas->drawPicture(fPicture);
  sk_sp<SkImage> image = surface->makeImageSnapshot();
  SkMatrix imageToTile = SkMatrix::Translate(fTile.fLeft, fTile.fTop);
  imageToTile.preScale(1 / scaleX, 1 / scaleY);
  sk_sp<SkShader> imageShader = SkImageShader::Make(
      image, fTileX, fTileY, SkSamplingOptions(fFilter), &imageToTile, /*raw=*/false);
  if (!imageShader)
    return nullptr;
  return as_SB(imageShader)->makeContext(rec);
}
