// Copyright Orvo Studio authors.
//
// Frames per second and CPU per frame of the program output as the
// application renders it: the reference scene (bench/reference_scene.h) made
// of layers (a coloured rectangle, the picture rotated by 12 degrees, a 72 px
// text) in a scene of a 1920x1080 canvas, shown by the canvas's scene view
// root (view repeaters, scene view containers, layer items) through the
// offscreen render loop, on one canvas or several, each with a frame-sink
// client at full size:
//
//   scene_view_render_benchmark --path=cpu --canvases=1 [--seconds=5]
//   scene_view_render_benchmark --path=gpu --canvases=2
//
// As osr_render_benchmark, which draws the same picture from one QML file,
// the loop ticks every millisecond, so it runs as fast as it can. Figures
// are in bench/osr_render_benchmark.md.

#include <cstdio>
#include <memory>
#include <vector>

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "Core/UndoSystem.h"
#include "Model/ItemTreeModel.h"
#include "Model/ModelTestSupport.h"
#include "Model/Plugin.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "Model/ScenesModel.h"
#include "PluginManager.h"
#include "QuickSceneRenderer.h"
#include "Render/OSRRender.h"
#include "Render/RenderThread.h"
#include "bench/render_bench_support.h"
#include "bench/reference_scene.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_RenderPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_Utils_NativePlugin)

namespace {

using MemoryPreference = streamcore::CapturableFrameSink::MemoryPreference;

// Appends a layer of the built-in kind `kind` with `properties`.
Orvo::SceneObject* AddLayer(Orvo::PluginManager& plugins, Orvo::Scene& scene, const QString& kind,
                            const QVariantMap& properties) {
  Orvo::Plugin* plugin = plugins.getPluginByName(QStringLiteral("OrvoStudio"));
  Orvo::SceneObjectSource* source = plugin ? plugin->findSceneObjectSourceByName(kind) : nullptr;
  if (!source)
    return nullptr;
  Orvo::scoped_object_ptr<Orvo::SceneObject> layer(source->createSceneObject());
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (!layer->setProperty(it.key().toUtf8().constData(), it.value()))
      std::fprintf(stderr, "%s has no property %s\n", qPrintable(kind), qPrintable(it.key()));
  }
  return static_cast<Orvo::SceneObject*>(scene.layers()->AppendItem(std::move(layer)).item.get());
}

}  // namespace

int main(int argc, char** argv) {
  bench::RenderBenchProcess process(argc, argv, "cpu");
  const bench::RenderBenchOptions& options = process.options;
  const bool gpu = options.gpu;
  const int canvases = options.canvases;
  Orvo::test::FakeSessionServices services;
  Orvo::UndoSystem undo;
  QTemporaryDir dir;
  bench::ReferenceSceneFiles files;
  if (!bench::WriteReferenceScene(dir.path(), &files)) {
    std::fprintf(stderr, "cannot write the scene\n");
    return 1;
  }
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  Orvo::PluginManager plugins(&engine);
  plugins.loadPlugins();
  services.plugins = plugins.pluginModel();

  scoped_refptr<Orvo::OSRRender> renderer =
      Orvo::OSRRender::Create(Orvo::RenderThread::GetInstance()->task_runner());
  std::vector<std::unique_ptr<Orvo::ScenesModel>> lists;
  std::vector<oqk::scoped_qptr<Orvo::QuickSceneRenderer>> views;
  std::vector<std::unique_ptr<bench::CountingClient>> clients;
  for (int i = 0; i < canvases; ++i) {
    lists.push_back(std::make_unique<Orvo::ScenesModel>(
        QSizeF(1920, 1080), base::BindRepeating([] {}), nullptr, nullptr));
    Orvo::Scene* scene = lists.back()->InsertAtImpl(
        0, lists.back()->CreateScene(base::UnguessableToken::Create()));
    const bool made =
        AddLayer(plugins, *scene, QStringLiteral("Rectangle"),
                 {{"width", 1920}, {"height", 1080}, {"backgroundColor", QColor("#203040")}}) &&
        AddLayer(plugins, *scene, QStringLiteral("Image"),
                 {{"source", QUrl::fromLocalFile(files.picture).toString()}, {"x", 560},
                  {"y", 200}, {"width", 800}, {"height", 450}, {"rotation", 12}}) &&
        AddLayer(plugins, *scene, QStringLiteral("Text"),
                 {{"x", 120}, {"y", 860}, {"pixelSize", 72}});
    if (!made) {
      std::fprintf(stderr, "cannot make the layers\n");
      return 1;
    }
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    views.push_back(Orvo::QuickSceneRenderer::Create(&engine, renderer, lists.back().get(), source));
    views.back()->setScene(scene);
    clients.push_back(std::make_unique<bench::CountingClient>());
    renderer->frameSink()->AttachCaptureClient(
        clients.back().get(), source, gpu ? MemoryPreference::kGPU : MemoryPreference::kCPU,
        gfx::Size(1920, 1080), std::nullopt, false);
  }
  bench::MeasureAndReport("scene views, ", *renderer, clients, options);
  views.clear();
  renderer = nullptr;
  return 0;
}
