// Copyright Orvo Studio authors.
#include "streamcore/render_frame_cache.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "include/core/SkCanvas.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace streamcore {
namespace {

class RenderFrameCacheTest : public testing::Test {
 protected:
  sk_sp<SkSurface> RedSurface(int width, int height) {
    sk_sp<SkSurface> surface =
        SkSurfaces::RenderTarget(context_->ganesh_context(), skgpu::Budgeted::kNo,
                                 SkImageInfo::Make(width, height, kRGBA_8888_SkColorType,
                                                   kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
    surface->getCanvas()->clear(SK_ColorRED);
    return surface;
  }

  std::optional<scoped_refptr<TrackedVideoFrame>> Copy(SkSurface* surface, SkISize size) {
    return cache_->CopySurfaceToGPUVideoFrame(context_.get(), surface, size, base::TimeDelta(),
                                              base::MakeRefCounted<FrameTracker>());
  }

  std::shared_ptr<SkiaGpuContext> context_ = SkiaGpuContext::Create();
  std::unique_ptr<RenderFrameCache> cache_ = RenderFrameCache::Create();
};

TEST_F(RenderFrameCacheTest, SameSizeConvertsToNV12OnceTheGpuWorkRan) {
  sk_sp<SkSurface> surface = RedSurface(64, 36);
  auto frame = Copy(surface.get(), SkISize::Make(64, 36));
  ASSERT_TRUE(frame.has_value());
  context_->ganesh_context()->syncCpu();
  scoped_refptr<media::VideoFrame> video = (*frame)->as_videoframe();
  EXPECT_EQ(video->format(), media::PIXEL_FORMAT_NV12);
  EXPECT_EQ(video->ColorSpace(), gfx::ColorSpace::CreateREC709());
  EXPECT_EQ(video->data(0)[10], 63);
  EXPECT_EQ(video->data(1)[0], 102);
  EXPECT_EQ(video->data(1)[1], 240);
}

TEST_F(RenderFrameCacheTest, DropsTheEleventhFrameWhileTenAreHeld) {
  sk_sp<SkSurface> surface = RedSurface(32, 32);
  std::vector<scoped_refptr<TrackedVideoFrame>> held;
  for (int i = 0; i < 10; ++i) {
    auto frame = Copy(surface.get(), SkISize::Make(32, 32));
    ASSERT_TRUE(frame.has_value());
    held.push_back(*frame);
  }
  base::test::ScopedLogCapture log;
  EXPECT_FALSE(Copy(surface.get(), SkISize::Make(32, 32)).has_value());
  EXPECT_TRUE(
      log.Contains("Exceeded CVPixeBufferPool maximum outstanding buffers. Dropping frame."));
  held.pop_back();
  context_->ganesh_context()->syncCpu();
  EXPECT_TRUE(Copy(surface.get(), SkISize::Make(32, 32)).has_value());
}

TEST_F(RenderFrameCacheTest, OtherSizesTakeTheScaledPathAndWarnOnce) {
  sk_sp<SkSurface> surface = RedSurface(64, 36);
  base::test::ScopedLogCapture log;
  auto first = Copy(surface.get(), SkISize::Make(32, 18));
  auto odd = Copy(surface.get(), SkISize::Make(31, 17));
  EXPECT_FALSE(Copy(surface.get(), SkISize::Make(0, 18)).has_value());
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(odd.has_value());
  context_->ganesh_context()->syncCpu();
  EXPECT_EQ(log.CountContaining("un-pooled path"), 1u);
  EXPECT_EQ((*first)->visible_size(), gfx::Size(32, 18));
  EXPECT_EQ((*odd)->as_videoframe()->coded_size(), gfx::Size(32, 18));
  EXPECT_EQ((*odd)->visible_size(), gfx::Size(31, 17));
  EXPECT_EQ((*first)->as_videoframe()->data(1)[1], 240);
}

}  // namespace
}  // namespace streamcore
