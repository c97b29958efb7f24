// Copyright Orvo Studio authors.
#include "src/core/SkParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkExecutor.h"
#include "include/core/SkImage.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkImageFilters.h"

namespace {

// A frame that exercises every banded road: a gradient, a scaled rotated
// image, anti-aliased paths, a blend mode on the float road and a blur.
std::vector<uint32_t> DrawFrame() {
  const int w = 640, h = 360;
  sk_sp<SkSurface> surface =
      SkSurfaces::Raster(SkImageInfo::MakeN32Premul(w, h, SkColorSpace::MakeSRGB()));
  SkCanvas* canvas = surface->getCanvas();
  SkPoint points[2] = {{0, 0}, {640, 360}};
  SkColor colors[3] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE};
  SkPaint gradient;
  gradient.setShader(SkGradientShader::MakeLinear(points, colors, nullptr, 3, SkTileMode::kClamp));
  canvas->drawPaint(gradient);
  sk_sp<SkImage> image = surface->makeImageSnapshot();
  canvas->save();
  canvas->rotate(7, 320, 180);
  canvas->drawImageRect(image, SkRect::MakeXYWH(100, 50, 400, 250),
                        SkSamplingOptions(SkFilterMode::kLinear));
  canvas->restore();
  SkPaint path;
  path.setAntiAlias(true);
  path.setColor(SkColorSetARGB(180, 255, 255, 255));
  canvas->drawCircle(320, 180, 150, path);
  SkPaint overlay;
  overlay.setBlendMode(SkBlendMode::kOverlay);
  overlay.setColor(SkColorSetARGB(200, 40, 200, 90));
  canvas->drawRRect(SkRRect::MakeRectXY(SkRect::MakeXYWH(50, 40, 540, 280), 30, 30), overlay);
  SkPaint blur;
  blur.setImageFilter(SkImageFilters::Blur(6, 6, nullptr));
  blur.setColor(SK_ColorBLACK);
  canvas->drawRect(SkRect::MakeXYWH(200, 120, 240, 120), blur);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  EXPECT_TRUE(surface->readPixels(SkImageInfo::MakeN32Premul(w, h, SkColorSpace::MakeSRGB()),
                                  pixels.data(), w * 4, 0, 0));
  return pixels;
}

TEST(SkParallelRowsTest, BandedDrawingEqualsOneThread) {
  std::vector<uint32_t> single = DrawFrame();
  std::unique_ptr<SkExecutor> pool = SkExecutor::MakeFIFOThreadPool(4);
  SkExecutor::SetDefault(pool.get());
  std::vector<uint32_t> banded = DrawFrame();
  SkExecutor::SetDefault(nullptr);
  ASSERT_EQ(single.size(), banded.size());
  size_t differing = 0;
  for (size_t i = 0; i < single.size(); ++i)
    differing += single[i] != banded[i];
  EXPECT_EQ(differing, 0u);
}

TEST(SkParallelRowsTest, EveryRowRunsExactlyOnce) {
  std::unique_ptr<SkExecutor> pool = SkExecutor::MakeFIFOThreadPool(3);
  for (SkExecutor* executor : {static_cast<SkExecutor*>(nullptr), pool.get()}) {
    SkExecutor::SetDefault(executor);
    for (int rows : {0, 1, 7, 1000, 4321}) {
      std::vector<std::atomic<int>> runs(static_cast<size_t>(rows));
      SkParallelRows(10, 10 + rows, 4096, [&](int top, int bottom) {
        ASSERT_LE(10, top);
        ASSERT_LE(top, bottom);
        ASSERT_LE(bottom, 10 + rows);
        for (int y = top; y < bottom; ++y)
          ++runs[static_cast<size_t>(y - 10)];
      });
      for (int y = 0; y < rows; ++y)
        EXPECT_EQ(runs[static_cast<size_t>(y)].load(), 1) << "row " << y;
    }
  }
  SkExecutor::SetDefault(nullptr);
}

}  // namespace
