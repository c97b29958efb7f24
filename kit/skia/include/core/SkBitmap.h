// Copyright Orvo Studio authors.
#ifndef SkBitmap_DEFINED
#define SkBitmap_DEFINED

// Pixels in memory plus their description. Copies share the same pixels
// (like a reference); allocated pixels live as long as any copy does,
// installed ones as long as the caller keeps them.

#include <memory>

#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRefCnt.h"

class SkImage;

class SK_API SkBitmap {
 public:
  SkBitmap() = default;

  const SkImageInfo& info() const { return fPixmap.info(); }
  const SkPixmap& pixmap() const { return fPixmap; }
  int width() const { return fPixmap.width(); }
  int height() const { return fPixmap.height(); }
  SkISize dimensions() const { return fPixmap.dimensions(); }
  SkIRect bounds() const { return fPixmap.bounds(); }
  SkColorType colorType() const { return fPixmap.colorType(); }
  SkAlphaType alphaType() const { return fPixmap.alphaType(); }
  SkColorSpace* colorSpace() const { return fPixmap.colorSpace(); }
  sk_sp<SkColorSpace> refColorSpace() const { return fPixmap.refColorSpace(); }
  int bytesPerPixel() const { return fPixmap.info().bytesPerPixel(); }
  size_t rowBytes() const { return fPixmap.rowBytes(); }
  size_t computeByteSize() const { return fPixmap.computeByteSize(); }
  void* getPixels() const { return fPixmap.writable_addr(); }
  bool isNull() const { return fPixmap.addr() == nullptr; }
  bool empty() const { return fPixmap.info().isEmpty(); }
  bool drawsNothing() const { return this->empty() || this->isNull(); }
  bool isOpaque() const { return fPixmap.isOpaque(); }
  bool isImmutable() const { return fImmutable; }
  void setImmutable() { fImmutable = true; }

  void reset() { *this = SkBitmap(); }
  // Describes pixels without allocating them (isNull() until allocation).
  bool setInfo(const SkImageInfo& info, size_t rowBytes = 0);
  bool tryAllocPixels(const SkImageInfo& info, size_t rowBytes);
  bool tryAllocPixels(const SkImageInfo& info) {
    return this->tryAllocPixels(info, info.minRowBytes());
  }
  bool tryAllocPixels() { return this->tryAllocPixels(this->info(), this->rowBytes()); }
  // Invariant: allocation of a valid info never fails for lack of a reason
  // other than memory, which stops the process.
  void allocPixels(const SkImageInfo& info, size_t rowBytes);
  void allocPixels(const SkImageInfo& info) { this->allocPixels(info, info.minRowBytes()); }
  void allocPixels() { this->allocPixels(this->info(), this->rowBytes()); }
  bool tryAllocN32Pixels(int width, int height, bool isOpaque = false);
  void allocN32Pixels(int width, int height, bool isOpaque = false);
  // Borrows `pixels`; `releaseProc` (may be null) runs when no copy uses them.
  bool installPixels(const SkImageInfo& info,
                     void* pixels,
                     size_t rowBytes,
                     void (*releaseProc)(void* addr, void* context) = nullptr,
                     void* context = nullptr);
  bool installPixels(const SkPixmap& pixmap) {
    return this->installPixels(pixmap.info(), pixmap.writable_addr(), pixmap.rowBytes());
  }
  bool peekPixels(SkPixmap* pixmap) const;
  void setAlphaType(SkAlphaType alphaType);

  void eraseColor(SkColor color) const { fPixmap.erase(color); }
  void eraseColor(const SkColor4f& color) const { fPixmap.erase(color); }
  void eraseARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) const {
    this->eraseColor(SkColorSetARGB(a, r, g, b));
  }
  void erase(SkColor color, const SkIRect& area) const { fPixmap.erase(color, area); }
  SkColor getColor(int x, int y) const { return fPixmap.getColor(x, y); }
  SkColor4f getColor4f(int x, int y) const { return fPixmap.getColor4f(x, y); }
  float getAlphaf(int x, int y) const { return fPixmap.getAlphaf(x, y); }
  void* getAddr(int x, int y) const { return fPixmap.writable_addr(x, y); }
  uint32_t* getAddr32(int x, int y) const { return fPixmap.writable_addr32(x, y); }
  uint16_t* getAddr16(int x, int y) const { return fPixmap.writable_addr16(x, y); }
  uint8_t* getAddr8(int x, int y) const { return fPixmap.writable_addr8(x, y); }
  bool extractSubset(SkBitmap* dst, const SkIRect& subset) const;
  bool readPixels(const SkImageInfo& dstInfo,
                  void* dstPixels,
                  size_t dstRowBytes,
                  int srcX,
                  int srcY) const {
    return fPixmap.readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
  }
  bool readPixels(const SkPixmap& dst, int srcX = 0, int srcY = 0) const {
    return fPixmap.readPixels(dst, srcX, srcY);
  }
  bool writePixels(const SkPixmap& src, int dstX = 0, int dstY = 0);
  // An image of these pixels: shared when immutable, copied otherwise.
  sk_sp<SkImage> asImage() const;

 private:
  struct PixelOwner;
  SkPixmap fPixmap;
  std::shared_ptr<PixelOwner> fOwner;
  bool fImmutable = false;
};

#endif  // SkBitmap_DEFINED
