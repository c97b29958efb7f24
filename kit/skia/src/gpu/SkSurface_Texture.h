// Copyright Orvo Studio authors.
#ifndef SkSurface_Texture_DEFINED
#define SkSurface_Texture_DEFINED

// A surface over a texture of the emulated GPU. Its canvas records drawing
// as GPU work; snapshots are copies made by GPU work at the point in the
// stream where they were asked for; read-backs wait for the GPU thread.

#include <functional>

#include "include/gpu/GrDirectContext.h"
#include "src/gpu/GrEmulatedTexture.h"
#include "src/image/SkSurface_Base.h"

class SkSurface_Texture final : public SkSurface_Base {
 public:
  SkSurface_Texture(sk_sp<GrDirectContext> context,
                    sk_sp<GrEmulatedTexture> texture,
                    sk_sp<SkColorSpace> colorSpace,
                    const SkSurfaceProps* props,
                    std::function<void()> release);
  ~SkSurface_Texture() override;

  SkImageInfo imageInfo() const override { return fInfo; }
  GrRecordingContext* recordingContext() const override { return fContext.get(); }
  GrDirectContext* onDirectContext() const override { return fContext.get(); }
  std::unique_ptr<SkCanvas> onNewCanvas() override;
  sk_sp<SkSurface> onNewSurface(const SkImageInfo& info) override;
  sk_sp<SkImage> onNewImageSnapshot(const SkIRect* subset) override;
  void onCopyOnWrite(ContentChangeMode) override {}
  void onAsyncRead(AsyncReadCompute compute,
                   ReadPixelsCallback callback,
                   ReadPixelsContext context) override;

 private:
  sk_sp<GrDirectContext> fContext;
  sk_sp<GrEmulatedTexture> fTexture;
  SkImageInfo fInfo;
  std::function<void()> fRelease;
};

#endif  // SkSurface_Texture_DEFINED
