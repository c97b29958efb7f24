// Copyright Orvo Studio authors.
//
// Frames per second of a canvas view while a layer is dragged across it, on
// Qt's software scene graph:
//
//   canvas_drag_benchmark [--layers=20] [--moves=300]
//
// A 1920x1080 scene of rectangle layers is shown in a 1280x720 canvas view
// (offscreen unless DISPLAY is set); one layer is pressed and moved by one
// pixel per step, and each step waits for the frame it causes. Prints the
// frames presented per second and the milliseconds per move. What is drawn
// per frame is the view itself: the manipulation overlay (hit controls,
// hover box, selection frame and grips) over the view's background; the
// rendered scene picture is not part of the view's frame cost.
//
// Note (16-core build machine under other builds, RelWithDebInfo, offscreen):
// 21 layers about 86 frames per second (11.6 ms per move), 101 layers about
// 81 (12.3 ms per move).

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include "Model/Scene.h"
#include "Model/SceneEditor.h"
#include "PluginTestSupport.h"
#include "SceneEditor/SceneEditorViewTestSupport.h"
#include "base/at_exit.h"
#include "base/command_line.h"

namespace {

// The layer fixture of the tests: a QML engine with the built-in layer
// kinds, an undo system and the session's services.
class Harness : public Orvo::test::PluginTest {
 public:
  void TestBody() override {}
  int Run(int layers, int moves);
};

int Harness::Run(int layers, int moves) {
  Orvo::Scene scene{base::UnguessableToken::Create()};
  scene.setWidth(1920);
  scene.setHeight(1080);
  // The first layer is the front-most: the one pressed at the centre.
  Orvo::SceneObject* dragged = AddRectangle(scene, QRectF(760, 440, 400, 200));
  for (int i = 0; i < layers; ++i)
    AddRectangle(scene, QRectF((i % 5) * 380 + 10, (i / 5) * 260 + 10, 300, 200));
  Orvo::SceneEditor editor;
  editor.setScene(&scene);

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(view.engine());
  component.setData(kSceneEditorViewWithStandIns,
                    QUrl(QStringLiteral("qrc:/CanvasDragBenchmark.qml")));
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
      {{"controller", QVariant::fromValue(&editor)},
       {"sceneRenderer", QVariant::fromValue<QObject*>(nullptr)},
       {"selectionColor", QColor(0x00, 0x83, 0xCB)}})));
  if (!root) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  root->setParentItem(view.contentItem());
  root->setSize(QSizeF(1280, 720));
  view.resize(1280, 720);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view))
    return 1;
  root->property("_session")
      .value<QObject*>()
      ->setProperty("focusedScene", QVariant::fromValue<QObject*>(&scene));
  // Let the view fit the canvas before measuring.
  QTest::qWait(400);

  int frames = 0;
  QObject::connect(&view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  const double zoom = editor.scale();
  const QPointF centre = root->mapFromItem(
      root->findChild<QQuickItem*>(QStringLiteral("canvasAnchor")), QPointF(960, 540));
  QPoint at = centre.toPoint();
  QTest::mouseMove(&view, at);
  QTest::mousePress(&view, Qt::LeftButton, Qt::ControlModifier, at);

  frames = 0;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < moves; ++i) {
    at += QPoint(i % 200 < 100 ? 1 : -1, 0);
    const int before = frames;
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, Qt::ControlModifier, at);
    // A move that draws nothing new times out and counts no frame.
    static_cast<void>(QTest::qWaitFor([&] { return frames > before; }, 100));
  }
  const double seconds = timer.nsecsElapsed() / 1e9;
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::ControlModifier, at);

  std::printf(
      "zoom %.3f, %d layers, %d moves: %.1f frames per second, %.2f ms per move "
      "(layer at x %.0f)\n",
      zoom, layers + 1, moves, frames / seconds, seconds * 1000 / moves, dragged->x());
  root.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  base::AtExitManager atExit;
  base::CommandLine::Init(argc, argv);
  if (!std::getenv("DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
  int layers = 20;
  int moves = 300;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg.startsWith(QLatin1String("--layers=")))
      layers = arg.mid(9).toInt();
    else if (arg.startsWith(QLatin1String("--moves=")))
      moves = arg.mid(8).toInt();
  }
  Harness harness;
  return harness.Run(layers, moves);
}
