// Copyright Orvo Studio authors.
#include "include/gpu/GrDirectContext.h"

#include <gtest/gtest.h>

#include <atomic>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/core/SkYUVAPixmaps.h"
#include "include/gpu/ganesh/SkImageGanesh.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "tests/SkPixelTestUtils.h"

namespace {

SkColor ReadColor(SkSurface* surface, GrDirectContext* context, int x, int y) {
  sk_sp<SkImage> image = surface->makeImageSnapshot();
  uint32_t pixel = 0;
  EXPECT_TRUE(image->readPixels(context, SkImageInfo::MakeN32(1, 1, kUnpremul_SkAlphaType), &pixel,
                                4, x, y));
  return pixel;
}

TEST(GrDirectContextTest, WorkRunsOnTheGpuThreadOnlyAfterSubmit) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                                      SkImageInfo::MakeN32Premul(8, 8));
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->recordingContext(), context.get());
  surface->getCanvas()->clear(SK_ColorRED);
  sk_sp<SkImage> red = surface->makeImageSnapshot();  // copied in stream order
  surface->getCanvas()->clear(SK_ColorBLUE);
  EXPECT_EQ(context->completedSubmissionsForTesting(), 0) << "nothing submitted yet";
  EXPECT_TRUE(red->isTextureBacked());
  uint32_t pixel = 0;
  EXPECT_FALSE(red->readPixels(nullptr, SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, 0, 0))
      << "texture images need their context";
  EXPECT_EQ(ReadColor(surface.get(), context.get(), 3, 3), SK_ColorBLUE);
  SkPixmap unused;
  EXPECT_FALSE(red->peekPixels(&unused));
  ASSERT_TRUE(red->readPixels(context.get(), SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, 0, 0));
  EXPECT_EQ(pixel, 0xFFFF0000u);
  EXPECT_GE(context->completedSubmissionsForTesting(), 1);

  // A texture image drawn on a raster canvas waits for its pixels.
  sk_sp<SkSurface> raster = sktest::MakeSurface(8, 8);
  surface->getCanvas()->clear(SK_ColorGREEN);
  raster->getCanvas()->drawImage(surface->makeImageSnapshot(), 0, 0);
  EXPECT_EQ(sktest::ReadPM(raster.get(), 4, 4).fG, 1.0f);
}

TEST(GrDirectContextTest, CommandBuffersCompleteWithTheirStatus) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                                      SkImageInfo::MakeN32Premul(4, 4));
  // Nothing recorded: the buffer holds no work.
  context->flush();
  EXPECT_FALSE(context->currentCommandBuffer()->hasWork());

  surface->getCanvas()->clear(SK_ColorRED);
  context->flush();
  sk_sp<GrEmulatedCommandBuffer> buffer = context->currentCommandBuffer();
  ASSERT_TRUE(buffer->hasWork());
  std::atomic<int> handled{0};
  GrEmulatedCommandBuffer::Status seen = GrEmulatedCommandBuffer::Status::kNotEnqueued;
  buffer->addCompletedHandler([&](GrEmulatedCommandBuffer::Status s) {
    seen = s;
    ++handled;
  });
  struct Procs {
    int finished = 0;
    int submitted = 0;
    bool success = false;
  } procs;
  GrFlushInfo info;
  info.fFinishedProc = [](void* c) { ++static_cast<Procs*>(c)->finished; };
  info.fFinishedContext = &procs;
  info.fSubmittedProc = [](void* c, bool ok) {
    ++static_cast<Procs*>(c)->submitted;
    static_cast<Procs*>(c)->success = ok;
  };
  info.fSubmittedContext = &procs;
  context->flush(info);
  EXPECT_TRUE(context->submit(GrSyncCpu::kYes));
  EXPECT_EQ(handled.load(), 1);
  EXPECT_EQ(seen, GrEmulatedCommandBuffer::Status::kCompleted);
  EXPECT_EQ(procs.submitted, 1);
  EXPECT_TRUE(procs.success);
  EXPECT_EQ(procs.finished, 1);
  // A handler added after completion runs at once.
  buffer->addCompletedHandler([&](GrEmulatedCommandBuffer::Status s) {
    seen = s;
    ++handled;
  });
  EXPECT_EQ(handled.load(), 2);
}

TEST(GrDirectContextTest, InjectedFailureAndDeviceLoss) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                                      SkImageInfo::MakeN32Premul(4, 4));
  surface->getCanvas()->clear(SK_ColorRED);
  context->flush();
  sk_sp<GrEmulatedCommandBuffer> failing = context->currentCommandBuffer();
  context->injectSubmitFailureForTesting();
  EXPECT_FALSE(context->submit(GrSyncCpu::kYes));
  EXPECT_EQ(failing->status(), GrEmulatedCommandBuffer::Status::kError);
  EXPECT_EQ(ReadColor(surface.get(), context.get(), 0, 0), 0u) << "the failed work never ran";

  surface->getCanvas()->clear(SK_ColorBLUE);
  context->flush();
  sk_sp<GrEmulatedCommandBuffer> lost = context->currentCommandBuffer();
  int finished = 0;
  GrFlushInfo info;
  info.fFinishedProc = [](void* c) { ++*static_cast<int*>(c); };
  info.fFinishedContext = &finished;
  context->flush(info);
  context->simulateDeviceLossForTesting();
  EXPECT_TRUE(context->abandoned());
  EXPECT_FALSE(context->currentCommandBuffer());
  EXPECT_FALSE(context->submit(GrSyncCpu::kYes));
  EXPECT_EQ(lost->status(), GrEmulatedCommandBuffer::Status::kError);
  EXPECT_EQ(finished, 1) << "finished procedures run even for dropped work";
  EXPECT_FALSE(SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                        SkImageInfo::MakeN32Premul(4, 4)));
  EXPECT_FALSE(surface->makeImageSnapshot());
}

TEST(GrDirectContextTest, BackendTexturesWrapAndBorrow) {
  sk_sp<GrDirectContext> context = GrDirectContext::MakeMock(nullptr);
  EXPECT_EQ(context->maxTextureSize(), 2048);
  EXPECT_FALSE(context
                   ->createBackendTexture(4096, 16, kBGRA_8888_SkColorType, skgpu::Mipmapped::kNo,
                                          GrRenderable::kYes)
                   .isValid());
  GrBackendTexture texture =
      context->createBackendTexture(16, 8, kBGRA_8888_SkColorType, skgpu::Mipmapped::kNo,
                                    GrRenderable::kYes, skgpu::Protected::kNo, "SharedTexture#1");
  ASSERT_TRUE(texture.isValid());
  EXPECT_EQ(texture.getLabel(), "SharedTexture#1");
  int released = 0;
  auto release = [](void* c) { ++*static_cast<int*>(c); };
  EXPECT_FALSE(SkSurfaces::WrapBackendTexture(context.get(), texture, kTopLeft_GrSurfaceOrigin, 0,
                                              kRGBA_8888_SkColorType, nullptr, nullptr, release,
                                              &released));
  EXPECT_EQ(released, 1) << "a refused wrap still releases";
  {
    sk_sp<SkSurface> surface = SkSurfaces::WrapBackendTexture(
        context.get(), texture, kTopLeft_GrSurfaceOrigin, 0, kBGRA_8888_SkColorType,
        SkColorSpace::MakeSRGB(), nullptr, release, &released);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->imageInfo().colorType(), kBGRA_8888_SkColorType);
    surface->getCanvas()->clear(SK_ColorYELLOW);
    context->flushAndSubmit(GrSyncCpu::kYes);
  }
  EXPECT_EQ(released, 2);
  sk_sp<SkImage> borrowed =
      SkImages::BorrowTextureFrom(context.get(), texture, kTopLeft_GrSurfaceOrigin,
                                  kBGRA_8888_SkColorType, kPremul_SkAlphaType, nullptr);
  ASSERT_TRUE(borrowed);
  uint32_t pixel = 0;
  ASSERT_TRUE(
      borrowed->readPixels(context.get(), SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, 5, 5));
  EXPECT_EQ(pixel, 0xFFFFFF00u);
  EXPECT_FALSE(borrowed->makeSubset(nullptr, SkIRect::MakeWH(4, 4)))
      << "subsets of textures need the context";
  EXPECT_TRUE(borrowed->makeSubset(context.get(), SkIRect::MakeWH(4, 4)));
}

TEST(GrDirectContextTest, GpuReadBackArrivesWhenCompletionIsChecked) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                                      SkImageInfo::MakeN32Premul(8, 8));
  surface->getCanvas()->clear(SK_ColorRED);
  std::unique_ptr<const SkSurface::AsyncReadResult> result;
  bool called = false;
  struct Holder {
    std::unique_ptr<const SkSurface::AsyncReadResult>* result;
    bool* called;
  } holder{&result, &called};
  surface->asyncRescaleAndReadPixelsYUV420(
      kRec709_Limited_SkYUVColorSpace, SkColorSpace::MakeSRGB(), SkIRect::MakeWH(8, 8), {4, 4},
      SkSurface::RescaleGamma::kSrc, SkSurface::RescaleMode::kNearest,
      [](void* ctx, std::unique_ptr<const SkSurface::AsyncReadResult> r) {
        auto* h = static_cast<Holder*>(ctx);
        *h->result = std::move(r);
        *h->called = true;
      },
      &holder);
  surface->getCanvas()->clear(SK_ColorBLUE);  // after the read: not in it
  EXPECT_FALSE(called);
  context->flushAndSubmit(GrSyncCpu::kNo);
  context->submit(GrSyncCpu::kYes);
  context->checkAsyncWorkCompletion();
  ASSERT_TRUE(called);
  ASSERT_TRUE(result);
  // Rec. 709 limited red: Y 63.
  EXPECT_NEAR(static_cast<const uint8_t*>(result->data(0))[0], 63, 1);
}

TEST(GrDirectContextTest, YUVAPixmapsBecomeRGBTextures) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  // NV12 of Rec. 601 limited-range red: Y 81, U 90, V 240.
  uint8_t y[4 * 2];
  uint8_t uv[2 * 1 * 2] = {90, 240, 90, 240};
  std::fill(y, y + 8, 81);
  SkYUVAInfo info({4, 2}, SkYUVAInfo::PlaneConfig::kY_UV, SkYUVAInfo::Subsampling::k420,
                  kRec601_Limited_SkYUVColorSpace);
  SkPixmap planes[SkYUVAInfo::kMaxPlanes] = {
      SkPixmap(SkImageInfo::Make(4, 2, kGray_8_SkColorType, kOpaque_SkAlphaType), y, 4),
      SkPixmap(SkImageInfo::Make(2, 1, kR8G8_unorm_SkColorType, kOpaque_SkAlphaType), uv, 4)};
  SkYUVAPixmaps pixmaps = SkYUVAPixmaps::FromExternalPixmaps(info, planes);
  ASSERT_TRUE(pixmaps.isValid());
  sk_sp<SkImage> image = SkImages::TextureFromYUVAPixmaps(
      context.get(), pixmaps, skgpu::Mipmapped::kNo, false, SkColorSpace::MakeSRGB());
  ASSERT_TRUE(image);
  uint8_t rgba[4];
  ASSERT_TRUE(image->readPixels(
      context.get(), SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType), rgba, 4,
      1, 1));
  EXPECT_NEAR(rgba[0], 255, 2);
  EXPECT_NEAR(rgba[1], 0, 2);
  EXPECT_NEAR(rgba[2], 0, 2);
  // A chroma plane of the wrong kind is refused.
  planes[1] = SkPixmap(SkImageInfo::MakeA8(2, 1), uv, 4);
  EXPECT_FALSE(SkYUVAPixmaps::FromExternalPixmaps(info, planes).isValid());
}

}  // namespace
