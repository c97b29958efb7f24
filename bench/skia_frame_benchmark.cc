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
//   BM_QPainterFrame, BM_QPainterLayer/L
//                   the same frame and layers drawn by QPainter on a QImage
//                   (same pixels, rectangles, colours, font and text), on one
//                   thread too
//   BM_MemcpyFrame  a memcpy of the frame's bytes, the floor for the 1:1 image
// After the usual table the program prints kit/skia and QPainter side by side
// per layer, from the same run.
//
// Figures measured on the build machine, both columns from the same runs, and
// how to read them: bench/skia_frame_benchmark.md.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkExecutor.h"
#include "include/core/SkFont.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"
#include "include/core/SkTextBlob.h"
#include "include/effects/SkGradientShader.h"
#include "include/ports/SkFontMgr_qt.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr struct {
  float size;
  const char* text;
} kTextLines[3] = {{28, "Orvo Studio - program output, scene 1: interview with two guests"},
                   {48, "LIVE  Breaking: the quick brown fox jumps over the lazy dog"},
                   {96, "00:42:17"}};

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
    for (int i = 0; i < 3; ++i) {
      SkFont font(typeface, kTextLines[i].size);
      font.setEdging(SkFont::Edging::kAntiAlias);
      s->blobs[i] = SkTextBlob::MakeFromString(kTextLines[i].text, font);
    }
    return s;
  }();
  return *scene;
}

// The frame's four layers; DrawFrame draws them all, in this order.
enum Layer { kBackground, kTiles, kRects, kText, kLayerCount };

constexpr const char* kLayerNames[kLayerCount] = {
    "full-frame image, 1:1", "four scaled images (linear)", "two blended rectangles",
    "three text blobs"};

// Where the four scaled images go; the last one is turned by 3 degrees about
// its centre.
const SkRect kTileRects[4] = {
    SkRect::MakeXYWH(60, 60, 800, 450), SkRect::MakeXYWH(1060, 60, 800, 450),
    SkRect::MakeXYWH(60, 570, 800, 450), SkRect::MakeXYWH(1060, 570, 800, 450)};
constexpr float kTileRotation = 3;

constexpr SkColor kTranslucentRectColor = SkColorSetARGB(160, 0, 0, 0);
constexpr SkColor kMultiplyRectColor = SkColorSetARGB(255, 255, 200, 120);
const SkRect kTranslucentRect = SkRect::MakeXYWH(0, 900, kWidth, 180);
const SkRect kMultiplyRect = SkRect::MakeXYWH(300, 200, 1320, 680);

void DrawLayer(SkCanvas* canvas, const Scene& scene, Layer layer) {
  switch (layer) {
    case kBackground:
      canvas->drawImage(scene.background, 0, 0);
      return;
    case kTiles: {
      const SkSamplingOptions linear(SkFilterMode::kLinear);
      for (int i = 0; i < 4; ++i) {
        canvas->save();
        if (i == 3)
          canvas->rotate(kTileRotation, kTileRects[i].centerX(), kTileRects[i].centerY());
        canvas->drawImageRect(scene.tiles[i], kTileRects[i], linear);
        canvas->restore();
      }
      return;
    }
    case kRects: {
      SkPaint translucent;
      translucent.setColor(kTranslucentRectColor);
      canvas->drawRect(kTranslucentRect, translucent);
      SkPaint multiply;
      multiply.setColor(kMultiplyRectColor);
      multiply.setBlendMode(SkBlendMode::kMultiply);
      canvas->drawRect(kMultiplyRect, multiply);
      return;
    }
    case kText: {
      SkPaint text;
      text.setColor(SK_ColorWHITE);
      text.setAntiAlias(true);
      canvas->drawTextBlob(scene.blobs[0], 80, 960, text);
      canvas->drawTextBlob(scene.blobs[1], 80, 1040, text);
      canvas->drawTextBlob(scene.blobs[2], 1500, 1040, text);
      return;
    }
    case kLayerCount:
      return;
  }
}

void DrawFrame(SkCanvas* canvas, const Scene& scene) {
  for (int layer = 0; layer < kLayerCount; ++layer)
    DrawLayer(canvas, scene, static_cast<Layer>(layer));
}

// The same frame for Qt's raster engine: the same pixels (kN32 premultiplied
// is QImage's ARGB32_Premultiplied byte for byte), rectangles, colours, font
// and text.
struct PainterScene {
  QImage background;
  QImage tiles[4];
  QFont fonts[3];
};

QImage WrapImage(const sk_sp<SkImage>& image) {
  SkPixmap pixmap;
  if (!image->peekPixels(&pixmap)) {
    std::fprintf(stderr, "benchmark image has no raster pixels\n");
    std::abort();
  }
  return QImage(static_cast<const uchar*>(pixmap.addr()), pixmap.width(), pixmap.height(),
                static_cast<qsizetype>(pixmap.rowBytes()), QImage::Format_ARGB32_Premultiplied);
}

QRectF ToQt(const SkRect& r) {
  return QRectF(r.fLeft, r.fTop, r.width(), r.height());
}

QColor ToQt(SkColor c) {
  return QColor(SkColorGetR(c), SkColorGetG(c), SkColorGetB(c), SkColorGetA(c));
}

PainterScene& ThePainterScene() {
  static PainterScene* scene = [] {
    const Scene& sk = TheScene();
    auto* s = new PainterScene;
    s->background = WrapImage(sk.background);
    for (int i = 0; i < 4; ++i)
      s->tiles[i] = WrapImage(sk.tiles[i]);
    const int id = QFontDatabase::addApplicationFont(kFontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    for (int i = 0; i < 3; ++i) {
      s->fonts[i] = QFont(families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first());
      s->fonts[i].setPixelSize(static_cast<int>(kTextLines[i].size));
    }
    return s;
  }();
  return *scene;
}

void PaintLayer(QPainter* painter, const PainterScene& scene, Layer layer) {
  switch (layer) {
    case kBackground:
      painter->drawImage(QPointF(0, 0), scene.background);
      return;
    case kTiles:
      painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
      for (int i = 0; i < 4; ++i) {
        painter->save();
        if (i == 3) {
          const QPointF centre = ToQt(kTileRects[i]).center();
          painter->translate(centre);
          painter->rotate(kTileRotation);
          painter->translate(-centre);
        }
        painter->drawImage(ToQt(kTileRects[i]), scene.tiles[i]);
        painter->restore();
      }
      painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
      return;
    case kRects:
      painter->fillRect(ToQt(kTranslucentRect), ToQt(kTranslucentRectColor));
      painter->setCompositionMode(QPainter::CompositionMode_Multiply);
      painter->fillRect(ToQt(kMultiplyRect), ToQt(kMultiplyRectColor));
      painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
      return;
    case kText:
      painter->setPen(Qt::white);
      painter->setFont(scene.fonts[0]);
      painter->drawText(QPointF(80, 960), QString::fromUtf8(kTextLines[0].text));
      painter->setFont(scene.fonts[1]);
      painter->drawText(QPointF(80, 1040), QString::fromUtf8(kTextLines[1].text));
      painter->setFont(scene.fonts[2]);
      painter->drawText(QPointF(1500, 1040), QString::fromUtf8(kTextLines[2].text));
      return;
    case kLayerCount:
      return;
  }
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
  state.SetLabel(kLayerNames[layer]);
}
BENCHMARK(BM_Layer)->DenseRange(0, kLayerCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame through QPainter on a QImage (Qt's raster engine always
// draws on the calling thread).
void BM_QPainterFrame(benchmark::State& state) {
  const PainterScene& scene = ThePainterScene();
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  QRgb pixel = 0;
  for (auto _ : state) {
    QPainter painter(&target);
    for (int layer = 0; layer < kLayerCount; ++layer)
      PaintLayer(&painter, scene, static_cast<Layer>(layer));
    painter.end();
    pixel = target.pixel(kWidth / 2, kHeight / 2);
    benchmark::DoNotOptimize(pixel);
  }
  state.SetLabel("one thread");
}
BENCHMARK(BM_QPainterFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QPainterLayer(benchmark::State& state) {
  const PainterScene& scene = ThePainterScene();
  const auto layer = static_cast<Layer>(state.range(0));
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  {
    QPainter painter(&target);
    for (int l = 0; l < kLayerCount; ++l)
      PaintLayer(&painter, scene, static_cast<Layer>(l));
  }
  QRgb pixel = 0;
  for (auto _ : state) {
    QPainter painter(&target);
    PaintLayer(&painter, scene, layer);
    painter.end();
    pixel = target.pixel(kWidth / 2, kHeight / 2);
    benchmark::DoNotOptimize(pixel);
  }
  state.SetLabel(kLayerNames[layer]);
}
BENCHMARK(BM_QPainterLayer)
    ->DenseRange(0, kLayerCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The memory's own price for the 1:1 image: one frame's bytes copied.
void BM_MemcpyFrame(benchmark::State& state) {
  const size_t bytes = size_t{kWidth} * kHeight * 4;
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("memcpy of one frame");
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual console table, then kit/skia and QPainter side by side
// per layer from the same run (medians when repetitions are asked for).
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  explicit SideBySideReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median)
        milliseconds_[run.run_name.function_name + "/" + run.run_name.args] =
            run.GetAdjustedRealTime();
    }
  }

  void PrintSummary() const {
    std::printf("\n%-30s %10s %10s %7s\n", "layer (one thread, ms)", "kit/skia", "QPainter",
                "ratio");
    PrintRow("whole frame", "BM_Frame/0", "BM_QPainterFrame/");
    for (int layer = 0; layer < kLayerCount; ++layer) {
      PrintRow(kLayerNames[layer], "BM_Layer/" + std::to_string(layer),
               "BM_QPainterLayer/" + std::to_string(layer));
    }
    const double image = Find("BM_Layer/0"), copy = Find("BM_MemcpyFrame/");
    if (image > 0 && copy > 0) {
      std::printf("%-30s %10.2f %10s %7.2f (full-frame image / memcpy)\n", "memcpy of the frame",
                  copy, "", image / copy);
    }
  }

 private:
  double Find(const std::string& key) const {
    auto it = milliseconds_.find(key);
    return it == milliseconds_.end() ? -1 : it->second;
  }
  void PrintRow(const std::string& name, const std::string& ours, const std::string& qt) const {
    const double a = Find(ours), b = Find(qt);
    if (a < 0 || b < 0)
      return;
    std::printf("%-30s %10.2f %10.2f %7.2f\n", name.c_str(), a, b, a / b);
  }

  std::map<std::string, double> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application (QRawFont); the offscreen platform needs no
  // display.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  SideBySideReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
  // Qt's raster engine splits large fills and image draws over Qt's global
  // thread pool, except when it already runs on one of that pool's threads.
  // Running every benchmark as one task of that pool keeps QPainter on one
  // thread, as kit/skia is on one thread for /0 and the layers.
  QThreadPool* qtPool = QThreadPool::globalInstance();
  QSemaphore finished;
  qtPool->start([&] {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    finished.release();
  });
  finished.acquire();
  reporter.PrintSummary();
  benchmark::Shutdown();
  std::printf(
      "\nNote: the real-time column is milliseconds per 1920x1080 frame; /0 draws on one thread, "
      "/N splits "
      "large draws into row bands over a pool of N threads.\n");
  return 0;
}
