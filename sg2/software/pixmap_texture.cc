// Copyright Orvo Studio authors.
#include "sg2/software/pixmap_texture.h"

namespace sg2::software {

PixmapTexture::PixmapTexture(const QImage& image, bool has_alpha)
    : pixmap_(QPixmap::fromImage(image)), has_alpha_(has_alpha && image.hasAlphaChannel()) {}

PixmapTexture::PixmapTexture(const QPixmap& pixmap)
    : pixmap_(pixmap), has_alpha_(pixmap.hasAlphaChannel()) {}

PixmapTexture::~PixmapTexture() = default;

qint64 PixmapTexture::comparisonKey() const {
  return pixmap_.cacheKey();
}

QSize PixmapTexture::textureSize() const {
  return pixmap_.size();
}

bool PixmapTexture::hasAlphaChannel() const {
  return has_alpha_;
}

bool PixmapTexture::hasMipmaps() const {
  return false;
}

}  // namespace sg2::software
