// Copyright Orvo Studio authors.
#include "include/core/SkPixmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkPixelIO.h"
#include "src/shaders/SkImageSampler.h"

bool SkPixmap::extractSubset(SkPixmap* subset, const SkIRect& area) const {
  SkIRect r = area;
  if (!r.intersect(this->bounds()))
    return false;
  const void* pixels = fPixels ? this->addr(r.fLeft, r.fTop) : nullptr;
  subset->reset(fInfo.makeWH(r.width(), r.height()), pixels, fRowBytes);
  return true;
}

bool SkPixmap::computeIsOpaque() const {
  if (fInfo.isOpaque())
    return true;
  std::vector<SkPMColor4f> row(static_cast<size_t>(this->width()));
  for (int y = 0; y < this->height(); ++y) {
    SkLoadPixelRow(this->colorType(), this->alphaType(), this->addr(0, y), this->width(),
                   row.data());
    for (const SkPMColor4f& c : row) {
      if (c.fA < 1)
        return false;
    }
  }
  return true;
}

SkColor4f SkPixmap::getColor4f(int x, int y) const {
  SkPMColor4f c;
  SkLoadPixelRow(this->colorType(), this->alphaType(), this->addr(x, y), 1, &c);
  return c.unpremul();
}

SkColor SkPixmap::getColor(int x, int y) const {
  // Exact 8-bit values for 8-bit formats (no round trip through premul).
  SkColorType ct = this->colorType();
  if ((ct == kBGRA_8888_SkColorType || ct == kRGBA_8888_SkColorType) &&
      this->alphaType() == kUnpremul_SkAlphaType) {
    const uint8_t* p = this->addr8(x, y);
    bool bgra = ct == kBGRA_8888_SkColorType;
    return SkColorSetARGB(p[3], p[bgra ? 2 : 0], p[1], p[bgra ? 0 : 2]);
  }
  return this->getColor4f(x, y).toSkColor();
}

float SkPixmap::getAlphaf(int x, int y) const {
  SkPMColor4f c;
  SkLoadPixelRow(this->colorType(), this->alphaType(), this->addr(x, y), 1, &c);
  return c.fA;
}

bool SkPixmap::readPixels(const SkImageInfo& dstInfo,
                          void* dstPixels,
                          size_t dstRowBytes,
                          int srcX,
                          int srcY) const {
  if (!fPixels || !dstPixels)
    return false;
  if (!SkPixelIOSupports(dstInfo.colorType()) || !SkPixelIOSupports(this->colorType()))
    return false;
  if (dstRowBytes < dstInfo.minRowBytes64())
    return false;
  SkIRect srcRect = SkIRect::MakeXYWH(srcX, srcY, dstInfo.width(), dstInfo.height());
  if (!srcRect.intersect(this->bounds()))
    return false;
  int dx = srcRect.fLeft - srcX;
  int dy = srcRect.fTop - srcY;
  int width = srcRect.width();
  size_t dstBpp = static_cast<size_t>(dstInfo.bytesPerPixel());
  auto dstRow = [&](int row) {
    return static_cast<uint8_t*>(dstPixels) + static_cast<size_t>(dy + row) * dstRowBytes +
           static_cast<size_t>(dx) * dstBpp;
  };
  bool sameLayout = dstInfo.colorType() == this->colorType() &&
                    (dstInfo.alphaType() == this->alphaType() ||
                     (this->isOpaque() && dstInfo.alphaType() != kUnpremul_SkAlphaType)) &&
                    SkColorSpace::Equals(dstInfo.colorSpace(), this->colorSpace());
  if (sameLayout) {
    for (int row = 0; row < srcRect.height(); ++row) {
      std::memcpy(dstRow(row), this->addr(srcRect.fLeft, srcRect.fTop + row),
                  static_cast<size_t>(width) * dstBpp);
    }
    return true;
  }
  SkColorSpaceXformSteps steps(this->colorSpace(), this->alphaType(), dstInfo.colorSpace(),
                               dstInfo.alphaType());
  std::vector<SkPMColor4f> buffer(static_cast<size_t>(width));
  for (int row = 0; row < srcRect.height(); ++row) {
    SkLoadPixelRow(this->colorType(), this->alphaType(),
                   this->addr(srcRect.fLeft, srcRect.fTop + row), width, buffer.data());
    steps.apply(buffer.data(), width);
    SkStorePixelRow(dstInfo.colorType(), dstInfo.alphaType(), buffer.data(), width, dstRow(row));
  }
  return true;
}

bool SkPixmap::scalePixels(const SkPixmap& dst, const SkSamplingOptions& sampling) const {
  if (!fPixels || !dst.addr() || this->width() <= 0 || this->height() <= 0 || dst.width() <= 0 ||
      dst.height() <= 0) {
    return false;
  }
  if (!SkPixelIOSupports(dst.colorType()) || !SkPixelIOSupports(this->colorType()))
    return false;
  if (dst.dimensions() == this->dimensions())
    return this->readPixels(dst);
  SkImageSampler sampler(*this, SkTileMode::kClamp, SkTileMode::kClamp, sampling.filter,
                         sampling.useCubic, sampling.cubic, /*raw=*/false);
  SkColorSpaceXformSteps steps(this->colorSpace(), kPremul_SkAlphaType, dst.colorSpace(),
                               kPremul_SkAlphaType);
  float sx = static_cast<float>(this->width()) / dst.width();
  float sy = static_cast<float>(this->height()) / dst.height();
  std::vector<SkPMColor4f> row(static_cast<size_t>(dst.width()));
  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      row[static_cast<size_t>(x)] = sampler.sample((x + 0.5f) * sx, (y + 0.5f) * sy);
    }
    steps.apply(row.data(), dst.width());
    SkStorePixelRow(dst.colorType(), dst.alphaType(), row.data(), dst.width(),
                    dst.writable_addr(0, y));
  }
  return true;
}

bool SkPixmap::erase(SkColor color, const SkIRect& subset) const {
  SkColor4f c = SkColor4f::FromColor(color);
  return this->erase(c, &subset);
}

bool SkPixmap::erase(const SkColor4f& color, const SkIRect* subset) const {
  if (!fPixels || !SkPixelIOSupports(this->colorType()))
    return false;
  SkIRect area = subset ? *subset : this->bounds();
  if (!area.intersect(this->bounds()))
    return false;
  SkColorSpaceXformSteps steps(nullptr, kUnpremul_SkAlphaType, this->colorSpace(),
                               kPremul_SkAlphaType);
  SkPMColor4f pm = steps.apply(color.premul());
  std::vector<SkPMColor4f> row(static_cast<size_t>(area.width()), pm);
  for (int y = area.fTop; y < area.fBottom; ++y) {
    SkStorePixelRow(this->colorType(), this->alphaType(), row.data(), area.width(),
                    this->writable_addr(area.fLeft, y));
  }
  return true;
}
