// Copyright Orvo Studio authors.
//
// What one frame of the reference scene costs through a Qt Quick scene graph:
// a 1920x1080 window with a colour background, an 800x450 picture rotated by
// 12 degrees and a 72 px text. Every frame changes the background colour, so
// both scene graphs repaint the whole window (Qt's software renderer would
// otherwise repaint only what changed).
//
//   skiasg_scene_benchmark --backend=skia [--threads=N] [--frames=N]
//   skiasg_scene_benchmark --backend=software [--frames=N]
//
// "skia" renders through the Skia scene graph (immediate core) into its raster
// surface; --threads=N gives kit/skia a pool of N threads that draws large
// areas in row bands (0: the calling thread only). "software" renders through
// Qt's software adaptation (a grab, which renders the frame into the window's
// backing store). Prints the median and the mean milliseconds per frame after
// warm-up frames. bench/skiasg_scene_benchmark.sh runs all variants.
//
// Figures measured on the build machine, both scene graphs in the same
// session, and how to read them: bench/skiasg_scene_benchmark.md.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include "SkiaSG/test/test_context_plugin.h"
#include "bench/reference_scene.h"
#include "SkiaSG/test/test_render_loop.h"
#include "include/core/SkExecutor.h"

int main(int argc, char** argv) {
  const bool skia = std::any_of(
      argv + 1, argv + argc, [](const char* arg) { return QByteArray(arg) == "--backend=skia"; });
  if (skia)
    SkiaSG::test::UseSkiaSceneGraphForTesting();
  else
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOptions({{"backend", "skia or software", "name"},
                     {"threads", "kit/skia pool threads (skia only)", "count", "0"},
                     {"frames", "measured frames", "count", "200"}});
  parser.process(app);
  const int threads = parser.value("threads").toInt();
  const int frames = std::max(1, parser.value("frames").toInt());

  std::unique_ptr<SkExecutor> pool;
  if (skia && threads > 0) {
    pool = SkExecutor::MakeFIFOThreadPool(threads);
    SkExecutor::SetDefault(pool.get());
  }

  QTemporaryDir dir;
  bench::ReferenceSceneFiles files;
  if (!bench::WriteReferenceScene(dir.path(), &files)) {
    std::fprintf(stderr, "cannot write the scene\n");
    return 1;
  }
  const QString& picture = files.picture;
  const QString& scene = files.scene;

  QQuickView view;
  view.rootContext()->setContextProperty(QStringLiteral("pictureUrl"),
                                         QUrl::fromLocalFile(picture));
  view.resize(1920, 1080);
  view.setSource(QUrl::fromLocalFile(scene));
  if (view.status() != QQuickView::Ready) {
    std::fprintf(stderr, "cannot load the scene\n");
    return 1;
  }
  view.show();
  QCoreApplication::processEvents();

  SkiaSG::test::TestRenderLoop* loop = SkiaSG::test::TestRenderLoop::Current();
  if (skia && !loop) {
    std::fprintf(stderr, "the Skia scene graph is not in use\n");
    return 1;
  }
  const QColor colors[2] = {QColor("#203040"), QColor("#304050")};
  std::vector<double> times;
  constexpr int kWarmUp = 10;
  for (int i = 0; i < kWarmUp + frames; ++i) {
    view.rootObject()->setProperty("color", colors[i % 2]);
    QElapsedTimer timer;
    timer.start();
    if (skia)
      loop->renderWindow(&view);
    else
      view.grabWindow();
    if (i >= kWarmUp)
      times.push_back(timer.nsecsElapsed() / 1e6);
  }
  SkExecutor::SetDefault(nullptr);
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times)
    sum += t;
  std::printf("%-8s %-22s median %.2f ms  mean %.2f ms  (%d frames, 1920x1080)\n",
              skia ? "skia" : "software",
              skia ? (threads > 0 ? qPrintable(QStringLiteral("banded, %1 threads").arg(threads))
                                  : "one thread")
                   : "Qt software adaptation",
              times[times.size() / 2], sum / times.size(), frames);
  return 0;
}
