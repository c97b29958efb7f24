// Copyright Orvo Studio authors.
#include "src/image/SkMipmapChain.h"

#include <algorithm>

#include "src/core/SkPixelIO.h"

std::unique_ptr<SkMipmapChain> SkMipmapChain::Build(const SkPixmap& base) {
  if (!SkPixelIOSupports(base.colorType()) || (base.width() <= 1 && base.height() <= 1))
    return nullptr;
  auto chain = std::make_unique<SkMipmapChain>();
  SkPixmap previous = base;
  std::vector<SkPMColor4f> row0, row1, out;
  while (previous.width() > 1 || previous.height() > 1) {
    int w = std::max(1, previous.width() / 2);
    int h = std::max(1, previous.height() / 2);
    SkImageInfo info = previous.info().makeWH(w, h);
    Level level;
    size_t rowBytes = info.minRowBytes();
    level.storage.resize(rowBytes * static_cast<size_t>(h));
    level.pixmap = SkPixmap(info, level.storage.data(), rowBytes);
    row0.resize(static_cast<size_t>(previous.width()));
    row1.resize(static_cast<size_t>(previous.width()));
    out.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
      int y0 = std::min(2 * y, previous.height() - 1);
      int y1 = std::min(2 * y + 1, previous.height() - 1);
      SkLoadPixelRow(previous.colorType(), previous.alphaType(), previous.addr(0, y0),
                     previous.width(), row0.data());
      SkLoadPixelRow(previous.colorType(), previous.alphaType(), previous.addr(0, y1),
                     previous.width(), row1.data());
      for (int x = 0; x < w; ++x) {
        size_t x0 = static_cast<size_t>(std::min(2 * x, previous.width() - 1));
        size_t x1 = static_cast<size_t>(std::min(2 * x + 1, previous.width() - 1));
        out[static_cast<size_t>(x)] = (row0[x0] + row0[x1] + row1[x0] + row1[x1]) * 0.25f;
      }
      SkStorePixelRow(info.colorType(), info.alphaType(), out.data(), w,
                      level.pixmap.writable_addr(0, y));
    }
    chain->fLevels.push_back(std::move(level));
    previous = chain->fLevels.back().pixmap;
  }
  return chain;
}
