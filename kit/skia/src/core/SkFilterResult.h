// Copyright Orvo Studio authors.
#ifndef SkFilterResult_DEFINED
#define SkFilterResult_DEFINED

// Pixels flowing through image filters: premultiplied N32 pixels placed at
// an origin in device space. Either owns its pixels (shared between copies;
// never written after the filter that made them returns) or borrows them
// from a layer that outlives the filtering. An empty result is transparent
// everywhere.

#include <memory>
#include <vector>

#include "include/core/SkColorSpace.h"
#include "include/core/SkPixmap.h"

class SkFilterResult {
 public:
  SkFilterResult() = default;
  // Cleared pixels over `bounds`; empty bounds give an empty result.
  static SkFilterResult Make(const SkIRect& bounds, sk_sp<SkColorSpace> colorSpace);
  static SkFilterResult Borrow(const SkPixmap& pixels, SkIPoint origin);

  bool isEmpty() const { return fPixmap.width() <= 0 || fPixmap.height() <= 0; }
  const SkPixmap& pixmap() const { return fPixmap; }
  SkIPoint origin() const { return fOrigin; }
  SkIRect bounds() const {
    return SkIRect::MakeXYWH(fOrigin.fX, fOrigin.fY, fPixmap.width(), fPixmap.height());
  }
  // Premultiplied colour at a device pixel (transparent outside).
  SkPMColor4f colorAt(int x, int y) const;
  uint32_t* writableRow(int y) const {
    return static_cast<uint32_t*>(fPixmap.writable_addr(0, y - fOrigin.fY));
  }
  const uint32_t* row(int y) const { return fPixmap.addr32(0, y - fOrigin.fY); }

 private:
  SkPixmap fPixmap;
  SkIPoint fOrigin = {0, 0};
  std::shared_ptr<std::vector<uint32_t>> fStorage;
};

#endif  // SkFilterResult_DEFINED
