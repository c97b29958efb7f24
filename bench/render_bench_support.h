// Copyright Orvo Studio authors.
#ifndef BENCH_RENDER_BENCH_SUPPORT_H_
#define BENCH_RENDER_BENCH_SUPPORT_H_

// What the render benchmarks share: their options, a frame-sink client that
// counts the frames it receives, and the measurement of delivered frames and
// process CPU time with its report line.

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include "Render/OSRRender.h"
#include "ScopedRuntimeSwitchOverridesForTesting.h"
#include "base/at_exit.h"
#include "base/test/task_environment.h"

#include "base/run_loop.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_tracker.h"

namespace bench {

class CountingClient : public streamcore::CapturableFrameSink::Client {
 public:
  ~CountingClient() override { Disconnect(); }
  void OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame>) override { ++frames; }
  std::atomic<int> frames{0};
};

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline void RunFor(base::TimeDelta duration) {
  base::RunLoop loop;
  base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(FROM_HERE, loop.QuitClosure(),
                                                                  duration);
  loop.Run();
}

struct RenderBenchOptions {
  bool gpu = false;
  int canvases = 1;
  int seconds = 5;
};

// --path=gpu|cpu (`default_path` when absent), --canvases=N, --seconds=N.
inline RenderBenchOptions ParseRenderBenchOptions(const QCoreApplication& app,
                                                  const char* default_path) {
  QCommandLineParser parser;
  parser.addOptions({{"path", "gpu (NV12) or cpu (I420)", "name", default_path},
                     {"canvases", "number of 1920x1080 canvases", "count", "1"},
                     {"seconds", "measured seconds", "count", "5"}});
  parser.process(app);
  RenderBenchOptions options;
  options.gpu = parser.value("path") == "gpu";
  options.canvases = std::max(1, parser.value("canvases").toInt());
  options.seconds = std::max(1, parser.value("seconds").toInt());
  return options;
}

// The process of a render benchmark: offscreen Qt Quick on the software
// scene graph, the options, a task environment and the rendering switches of
// the chosen path. Make it first in main().
class RenderBenchProcess {
 public:
  RenderBenchProcess(int& argc, char** argv, const char* default_path)
      : app(PrepareQt(argc), argv),
        options(ParseRenderBenchOptions(app, default_path)),
        rendering(/*headless=*/false, /*softwareRendering=*/!options.gpu,
                  /*skiaSoftwareRendering=*/false) {}

  base::AtExitManager at_exit;
  QGuiApplication app;
  const RenderBenchOptions options;
  base::test::TaskEnvironment task_environment;
  Orvo::ScopedRuntimeSwitchOverridesForTesting rendering;

 private:
  // Runs before the application object is made.
  static int& PrepareQt(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    return argc;
  }
};

// Starts `renderer` ticking every millisecond, warms up for a second, counts
// the frames `clients` receive for the measured seconds, stops and prints
// one line beginning with `label`.
inline void MeasureAndReport(const char* label, Orvo::OSRRender& renderer,
                             const std::vector<std::unique_ptr<CountingClient>>& clients,
                             const RenderBenchOptions& options) {
  renderer.start(base::Milliseconds(1));
  RunFor(base::Seconds(1));
  for (auto& client : clients)
    client->frames = 0;
  const double cpu_before = CpuSeconds();
  RunFor(base::Seconds(options.seconds));
  const double cpu = CpuSeconds() - cpu_before;
  int total = 0;
  for (auto& client : clients)
    total += client->frames;
  renderer.stop();
  for (auto& client : clients)
    client->Disconnect();
  std::printf(
      "%s%s path, %d canvas(es) 1920x1080 -> %s: %.1f fps per canvas, %.1f ms CPU per frame "
      "(%d frames in %d s, %.2f cores)\n",
      label, options.gpu ? "gpu" : "cpu", options.canvases, options.gpu ? "NV12" : "I420",
      total / static_cast<double>(options.canvases) / options.seconds,
      total ? cpu * 1000 / total : 0.0, total, options.seconds, cpu / options.seconds);
}

}  // namespace bench

#endif  // BENCH_RENDER_BENCH_SUPPORT_H_
