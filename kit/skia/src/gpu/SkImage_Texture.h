// Copyright Orvo Studio authors.
#ifndef SkImage_Texture_DEFINED
#define SkImage_Texture_DEFINED

// An image over a texture of the emulated GPU. Its pixels exist once the
// work recorded before the image was made has executed; reading them from
// the client first waits for that (drawing it on the GPU thread need not).

#include "include/gpu/GrDirectContext.h"
#include "src/gpu/GrEmulatedTexture.h"
#include "src/image/SkImage_Base.h"

class SkImage_Texture final : public SkImage_Base {
 public:
  SkImage_Texture(sk_sp<GrDirectContext> context,
                  sk_sp<GrEmulatedTexture> texture,
                  const SkImageInfo& info,
                  std::function<void()> release = nullptr);
  ~SkImage_Texture() override;

  bool isTextureBacked() const override { return true; }
  size_t textureSize() const override { return fTexture->byteSize(); }
  bool isValid(GrRecordingContext* context) const override;
  sk_sp<SkImage> makeSubset(GrDirectContext* direct, const SkIRect& subset) const override;
  bool getROPixels(GrDirectContext* context, SkPixmap* pixmap) const override;
  bool getPixelsForDrawing(SkPixmap* pixmap) const override;
  const SkMipmapChain* mipmapChain() const override { return nullptr; }
  bool onHasMipmaps() const override { return false; }
  sk_sp<SkImage> onMakeWithMipmaps() const override {
    return sk_ref_sp(const_cast<SkImage_Texture*>(this));
  }

  GrDirectContext* context() const { return fContext.get(); }
  const sk_sp<GrEmulatedTexture>& texture() const { return fTexture; }

 private:
  sk_sp<GrDirectContext> fContext;
  sk_sp<GrEmulatedTexture> fTexture;
  std::function<void()> fRelease;
};

#endif  // SkImage_Texture_DEFINED
