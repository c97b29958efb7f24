// Copyright Orvo Studio authors.
#ifndef GrBackendSurface_DEFINED
#define GrBackendSurface_DEFINED

// A handle to a texture of the (emulated) GPU. Copies refer to the same
// texture; an invalid handle refers to none.

#include <string>

#include "include/core/SkColorType.h"
#include "include/core/SkISize.h"
#include "include/core/SkRefCnt.h"
#include "include/gpu/GrTypes.h"

class GrEmulatedTexture;

class SK_API GrBackendTexture {
 public:
  GrBackendTexture();
  GrBackendTexture(const GrBackendTexture&);
  GrBackendTexture& operator=(const GrBackendTexture&);
  ~GrBackendTexture();

  bool isValid() const;
  int width() const;
  int height() const;
  SkISize dimensions() const;
  GrBackendApi backend() const { return fBackend; }
  skgpu::Mipmapped mipmapped() const { return skgpu::Mipmapped::kNo; }
  bool hasMipmaps() const { return false; }
  const std::string& getLabel() const;
  SkColorType colorType() const;
  // True when both refer to the same texture.
  bool isSameTexture(const GrBackendTexture& other) const;

  // The emulated texture behind the handle (null when invalid).
  GrEmulatedTexture* emulatedTexture() const { return fTexture.get(); }
  GrBackendTexture(sk_sp<GrEmulatedTexture> texture, GrBackendApi backend);

 private:
  sk_sp<GrEmulatedTexture> fTexture;
  GrBackendApi fBackend = GrBackendApi::kUnsupported;
};

#endif  // GrBackendSurface_DEFINED
