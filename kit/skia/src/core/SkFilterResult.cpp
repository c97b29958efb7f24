// Copyright Orvo Studio authors.
#include "src/core/SkFilterResult.h"

SkFilterResult SkFilterResult::Make(const SkIRect& bounds, sk_sp<SkColorSpace> colorSpace) {
  SkFilterResult result;
  if (bounds.isEmpty())
    return result;
  size_t count = static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height());
  result.fStorage = std::make_shared<std::vector<uint32_t>>(count, 0u);
  SkImageInfo info =
      SkImageInfo::MakeN32Premul(bounds.width(), bounds.height(), std::move(colorSpace));
  result.fPixmap = SkPixmap(info, result.fStorage->data(), info.minRowBytes());
  result.fOrigin = bounds.topLeft();
  return result;
}

SkFilterResult SkFilterResult::Borrow(const SkPixmap& pixels, SkIPoint origin) {
  SkFilterResult result;
  result.fPixmap = pixels;
  result.fOrigin = origin;
  return result;
}

SkPMColor4f SkFilterResult::colorAt(int x, int y) const {
  if (!this->bounds().contains(x, y))
    return {0, 0, 0, 0};
  return SkPMColor4f::FromPMColor(*fPixmap.addr32(x - fOrigin.fX, y - fOrigin.fY));
}
