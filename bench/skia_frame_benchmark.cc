// Copyright Orvo Studio authors.
//
// What one program-output frame costs in the software 2D kit: a 1920x1080
// frame composed of
//   - a full-frame image (drawn 1:1),
//   - four scaled images (1280x720 sources into 800x450 tiles, linear
//     sampling, one of them rotated),
//   - three text blobs (DejaVu Sans at 28, 48 and 96 px),
//   - two blended rectangles (translucent source-over and multiply).
// Each iteration draws the whole frame into a raster surface and reads one
// pixel back, so all drawing has finished when the iteration ends.
//
//   BM_Frame/0      on the calling thread only (the inline default executor)
//   BM_Frame/N      with a pool of N threads as the default executor, so that
//                   large draws are split into row bands
//   BM_Layer/L      one of the four layers alone, on one thread
//
// Note, measured on the 16-core build machine (2.6 GHz, shared with other
// builds; RelWithDebInfo; medians of five runs), milliseconds per frame:
//   one thread 18.9; banded over 2 / 4 / 8 pool threads 7.3 / 6.2 / 4.2.
// Layers on one thread: full-frame image 2.8, four scaled images 13.3, two
// blended rectangles 1.7, three text blobs 0.2 (glyphs come from the glyph
// cache after the first frame).

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkExecutor.h"
#include "include/core/SkFont.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/core/SkTextBlob.h"
#include "include/effects/SkGradientShader.h"
#include "include/ports/SkFontMgr_qt.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An image with detail everywhere (gradients under a grid), so sampling
// cannot shortcut through flat areas.
sk_sp<SkImage> MakeSourceImage(int width, int height, SkColor a, SkColor b) {
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(width, height));
  SkCanvas* canvas = surface->getCanvas();
  SkPoint points[2] = {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  SkColor colors[2] = {a, b};
  SkPaint paint;
  paint.setShader(SkGradientShader::MakeLinear(points, colors, nullptr, 2, SkTileMode::kClamp));
  canvas->drawPaint(paint);
  SkPaint grid;
  grid.setColor(SkColorSetARGB(90, 255, 255, 255));
  for (int x = 0; x < width; x += 40)
    canvas->drawRect(SkRect::MakeXYWH(x, 0, 2, height), grid);
  for (int y = 0; y < height; y += 40)
    canvas->drawRect(SkRect::MakeXYWH(0, y, width, 2), grid);
  return surface->makeImageSnapshot();
}

struct Scene {
  sk_sp<SkImage> background;
  sk_sp<SkImage> tiles[4];
  sk_sp<SkTextBlob> blobs[3];
};

Scene& TheScene() {
  static Scene* scene = [] {
    auto* s = new Scene;
    s->background = MakeSourceImage(kWidth, kHeight, SK_ColorDKGRAY, SK_ColorBLUE);
    const SkColor tints[4][2] = {{SK_ColorRED, SK_ColorYELLOW},
                                 {SK_ColorGREEN, SK_ColorCYAN},
                                 {SK_ColorMAGENTA, SK_ColorWHITE},
                                 {SK_ColorBLACK, SK_ColorGREEN}};
    for (int i = 0; i < 4; ++i)
      s->tiles[i] = MakeSourceImage(1280, 720, tints[i][0], tints[i][1]);
    sk_sp<SkTypeface> typeface = SkFontMgr_New_Qt()->makeFromFile(kFontPath);
    const struct {
      float size;
      const char* text;
    } lines[3] = {{28, "Orvo Studio - program output, scene 1: interview with two guests"},
                  {48, "LIVE  Breaking: the quick brown fox jumps over the lazy dog"},
                  {96, "00:42:17"}};
    for (int i = 0; i < 3; ++i) {
      SkFont font(typeface, lines[i].size);
      font.setEdging(SkFont::Edging::kAntiAlias);
      s->blobs[i] = SkTextBlob::MakeFromString(lines[i].text, font);
    }
    return s;
  }();
  return *scene;
}

// The frame's four layers; DrawFrame draws them all, in this order.
enum Layer { kBackground, kTiles, kRects, kText, kLayerCount };

void DrawLayer(SkCanvas* canvas, const Scene& scene, Layer layer) {
  switch (layer) {
    case kBackground:
      canvas->drawImage(scene.background, 0, 0);
      return;
    case kTiles:
      break;
    case kRects:
      break;
    case kText:
      break;
    case kLayerCount:
      return;
  }
  if (layer == kTiles) {
    const SkSamplingOptions linear(SkFilterMode::kLinear);
    const SkRect tiles[4] = {
        SkRect::MakeXYWH(60, 60, 800, 450), SkRect::MakeXYWH(1060, 60, 800, 450),
        SkRect::MakeXYWH(60, 570, 800, 450), SkRect::MakeXYWH(1060, 570, 800, 450)};
    for (int i = 0; i < 4; ++i) {
      canvas->save();
      if (i == 3)
        canvas->rotate(3, tiles[i].centerX(), tiles[i].centerY());
      canvas->drawImageRect(scene.tiles[i], tiles[i], linear);
      canvas->restore();
    }
    return;
  }
  if (layer == kRects) {
    SkPaint translucent;
    translucent.setColor(SkColorSetARGB(160, 0, 0, 0));
    canvas->drawRect(SkRect::MakeXYWH(0, 900, kWidth, 180), translucent);
    SkPaint multiply;
    multiply.setColor(SkColorSetARGB(255, 255, 200, 120));
    multiply.setBlendMode(SkBlendMode::kMultiply);
    canvas->drawRect(SkRect::MakeXYWH(300, 200, 1320, 680), multiply);
    return;
  }
  SkPaint text;
  text.setColor(SK_ColorWHITE);
  text.setAntiAlias(true);
  canvas->drawTextBlob(scene.blobs[0], 80, 960, text);
  canvas->drawTextBlob(scene.blobs[1], 80, 1040, text);
  canvas->drawTextBlob(scene.blobs[2], 1500, 1040, text);
}

void DrawFrame(SkCanvas* canvas, const Scene& scene) {
  for (int layer = 0; layer < kLayerCount; ++layer)
    DrawLayer(canvas, scene, static_cast<Layer>(layer));
}

void BM_Frame(benchmark::State& state) {
  const Scene& scene = TheScene();
  const int threads = static_cast<int>(state.range(0));
  std::unique_ptr<SkExecutor> pool;
  if (threads > 0) {
    pool = SkExecutor::MakeFIFOThreadPool(threads);
    SkExecutor::SetDefault(pool.get());
  }
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(kWidth, kHeight));
  uint32_t pixel = 0;
  for (auto _ : state) {
    DrawFrame(surface->getCanvas(), scene);
    surface->readPixels(SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, kWidth / 2, kHeight / 2);
    benchmark::DoNotOptimize(pixel);
  }
  SkExecutor::SetDefault(nullptr);
  state.SetLabel(threads == 0 ? "one thread"
                              : "banded, " + std::to_string(threads) + " pool threads");
}

void FrameArguments(benchmark::internal::Benchmark* b) {
  b->Arg(0);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (int n : {2, 4, 8}) {
    if (n <= cores)
      b->Arg(n);
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Frame)->Apply(FrameArguments);

// One layer of the frame on one thread, to see where a frame's time goes.
void BM_Layer(benchmark::State& state) {
  const Scene& scene = TheScene();
  const auto layer = static_cast<Layer>(state.range(0));
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(kWidth, kHeight));
  DrawFrame(surface->getCanvas(), scene);
  uint32_t pixel = 0;
  for (auto _ : state) {
    DrawLayer(surface->getCanvas(), scene, layer);
    surface->readPixels(SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, kWidth / 2, kHeight / 2);
    benchmark::DoNotOptimize(pixel);
  }
  const char* names[kLayerCount] = {"full-frame image", "four scaled images",
                                    "two blended rectangles", "three text blobs"};
  state.SetLabel(names[layer]);
}
BENCHMARK(BM_Layer)->DenseRange(0, kLayerCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application (QRawFont); the offscreen platform needs no
  // display.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "\nNote: the real-time column is milliseconds per 1920x1080 frame; /0 draws on one thread, "
      "/N splits "
      "large draws into row bands over a pool of N threads.\n");
  return 0;
}
