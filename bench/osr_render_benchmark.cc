// Copyright Orvo Studio authors.
//
// Frames per second and CPU per frame of the offscreen render loop for the
// reference scene (bench/reference_scene.h) at 1920x1080, on one canvas or
// several, each with a frame-sink client at full size:
//
//   osr_render_benchmark --path=gpu --canvases=1 [--seconds=5]
//   osr_render_benchmark --path=cpu --canvases=2
//
// "gpu" renders on the emulated GPU context and delivers NV12 frames
// (render frame cache, pooled shared buffers); "cpu" renders in software and
// delivers I420 read-backs. The loop ticks every millisecond, so it runs as
// fast as it can (a tick is skipped while GPU work is outstanding). Prints
// frames per second per canvas and process CPU milliseconds per delivered
// frame, measured after one second of warm-up.
//
// Note (16-core build machine under other builds, RelWithDebInfo; details in
// bench/osr_render_benchmark.md): one canvas 24-25 fps and 43-46 ms CPU per
// frame on the GPU path with NV12, 31-32 fps and 32-33 ms on the software
// path with I420; two canvases halve the rate per canvas.


#include <cstdio>
#include <memory>
#include <vector>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "Render/ItemCaptureContext.h"
#include "Render/OSRRender.h"
#include "Render/RenderThread.h"
#include "Render/ScopedRefFromEffectItem.h"
#include "base/run_loop.h"
#include "bench/render_bench_support.h"
#include "bench/reference_scene.h"

namespace {

using MemoryPreference = streamcore::CapturableFrameSink::MemoryPreference;
using bench::CountingClient;

}  // namespace

int main(int argc, char** argv) {
  bench::RenderBenchProcess process(argc, argv, "gpu");
  const bench::RenderBenchOptions& options = process.options;
  const bool gpu = options.gpu;
  const int canvases = options.canvases;
  QTemporaryDir dir;
  bench::ReferenceSceneFiles files;
  if (!bench::WriteReferenceScene(dir.path(), &files)) {
    std::fprintf(stderr, "cannot write the scene\n");
    return 1;
  }

  QQmlEngine engine;
  engine.rootContext()->setContextProperty(QStringLiteral("pictureUrl"),
                                           QUrl::fromLocalFile(files.picture));
  scoped_refptr<Orvo::OSRRender> renderer =
      Orvo::OSRRender::Create(Orvo::RenderThread::GetInstance()->task_runner());
  std::vector<std::unique_ptr<CountingClient>> clients;
  for (int i = 0; i < canvases; ++i) {
    auto* root = new Orvo::ScopedRefFromEffectItem(renderer->view()->getContentItem());
    root->setSize(QSizeF(1920, 1080));
    QQmlComponent component(&engine, QUrl::fromLocalFile(files.scene));
    auto* scene = qobject_cast<QQuickItem*>(component.create());
    if (!scene) {
      std::fprintf(stderr, "cannot load the scene: %s\n", qPrintable(component.errorString()));
      return 1;
    }
    scene->setParent(root);
    scene->setParentItem(root);
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    renderer->captureItem(root, source);
    clients.push_back(std::make_unique<CountingClient>());
    renderer->frameSink()->AttachCaptureClient(
        clients.back().get(), source, gpu ? MemoryPreference::kGPU : MemoryPreference::kCPU,
        gfx::Size(1920, 1080), std::nullopt, false);
  }
  bench::MeasureAndReport("", *renderer, clients, options);
  renderer = nullptr;
  return 0;
}
