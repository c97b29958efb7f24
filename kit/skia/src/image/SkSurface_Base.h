// Copyright Orvo Studio authors.
#ifndef SkSurface_Base_DEFINED
#define SkSurface_Base_DEFINED

// Shared machinery of surfaces: the lazily made canvas, the cached
// snapshot and the generation counter. Before any drawing the canvas calls
// aboutToDraw(), which lets the subclass copy its pixels away from a
// snapshot that is still in use.

#include <functional>
#include <memory>

#include "include/core/SkSurface.h"

class SkSurface_Base : public SkSurface {
 public:
  SkSurface_Base(int width, int height, const SkSurfaceProps* props)
      : SkSurface(width, height, props) {}
  ~SkSurface_Base() override;

  virtual std::unique_ptr<SkCanvas> onNewCanvas() = 0;
  virtual sk_sp<SkSurface> onNewSurface(const SkImageInfo& info) = 0;
  // A snapshot of `subset` (null: everything).
  virtual sk_sp<SkImage> onNewImageSnapshot(const SkIRect* subset) = 0;
  // Called before drawing while a snapshot may share the pixels.
  virtual void onCopyOnWrite(ContentChangeMode mode) = 0;
  virtual bool onPeekPixels(SkPixmap* pixmap) {
    (void)pixmap;
    return false;
  }
  // The context that texture snapshots are read through (null for raster).
  virtual GrDirectContext* onDirectContext() const { return nullptr; }
  using AsyncReadCompute = std::function<std::unique_ptr<const AsyncReadResult>()>;
  // Computes and delivers an asynchronous read: raster surfaces at once;
  // texture surfaces once the GPU work recorded so far has executed.
  virtual void onAsyncRead(AsyncReadCompute compute,
                           ReadPixelsCallback callback,
                           ReadPixelsContext context);

  SkCanvas* getCachedCanvas();
  sk_sp<SkImage> refCachedImage();
  void aboutToDraw(ContentChangeMode mode = kRetain_ContentChangeMode);
  uint32_t newGenerationID();
  uint32_t currentGenerationID();
  bool hasCachedImage() const { return fCachedImage != nullptr; }

 protected:
  SkCanvas* cachedCanvasIfAny() const { return fCachedCanvas.get(); }

 private:
  std::unique_ptr<SkCanvas> fCachedCanvas;
  sk_sp<SkImage> fCachedImage;
  uint32_t fGenerationID = 0;
};

inline SkSurface_Base* asSB(SkSurface* surface) {
  return static_cast<SkSurface_Base*>(surface);
}

#endif  // SkSurface_Base_DEFINED
