// Copyright Orvo Studio authors.
//
// Frame time of a software window with 20 layers (7 rectangles: plain,
// bordered, rounded, gradient; 7 scaled images; 6 texts) at 1280x720, every
// layer moving each frame, drawn by the sg2 backend or by Qt's own software
// adaptation:
//
//   sg2_window_benchmark sg2|software [FRAMES]
//
// A frame is timed from the window's beforeSynchronizing to its
// frameSwapped: polish, sync, paint and flush on the GUI thread, the same
// span in both loops. Prints the median and the mean over FRAMES frames
// (default 300) after 30 warm-up frames. Run it under a display
// (tests/tools/with-display); bench/sg2_benchmarks.sh runs both backends.
//
// Note, measured on the 16-core build machine (shared with other builds,
// Xvfb, RelWithDebInfo), milliseconds per frame, median / mean of 300, over
// three runs each at different machine loads:
//   sg2                      2.3 to 3.2 / 2.7 to 3.8
//   Qt software adaptation   1.8 to 2.7 / 1.9 to 3.2
// Both repaint only the dirty region; with every layer moving it covers most
// of the window. sg2 is some 15 to 25 % slower here: it walks the whole tree
// twice per frame (bounds, then painting) where Qt keeps a render list.

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "sg2/plugin.h"

namespace {

constexpr char kScene[] = R"(
import QtQuick
Window {
    id: root
    width: 1280; height: 720; color: "#1b1b1d"
    property real phase: 0
    Repeater {
        model: 7
        Rectangle {
            x: 40 + index * 170 + Math.sin(root.phase + index) * 20; y: 40
            width: 150; height: 150
            radius: index % 2 ? 16 : 0
            border.width: index % 3 ? 3 : 0; border.color: "#e0e0e0"
            color: Qt.hsla(index / 7, 0.6, 0.5, 1)
            gradient: index === 6 ? grad : null
        }
    }
    Gradient { id: grad; GradientStop { position: 0; color: "orange" } GradientStop { position: 1; color: "navy" } }
    Repeater {
        model: 7
        Image {
            x: 40 + index * 170; y: 230 + Math.cos(root.phase + index) * 20
            width: 150; height: 150; source: "image.png"; smooth: true
        }
    }
    Repeater {
        model: 6
        Text {
            x: 40 + index * 200 + Math.sin(root.phase * 2 + index) * 10; y: 450 + index * 30
            text: "Layer " + index + " of the program output"
            color: "white"; font.pixelSize: 22; font.family: "DejaVu Sans"
        }
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (strcmp(argv[1], "sg2") != 0 && strcmp(argv[1], "software") != 0)) {
    fprintf(stderr, "usage: %s sg2|software [FRAMES]\n", argv[0]);
    return 2;
  }
  const bool sg2 = strcmp(argv[1], "sg2") == 0;
  const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
  constexpr int kWarmUp = 30;
  if (sg2)
    sg2::InitPlugin(sg2::SoftwareRenderer::kSg2);
  else
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
  QGuiApplication application(argc, argv);

  QTemporaryDir dir;
  QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 480);
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::magenta);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawEllipse(QPoint(320, 240), 200, 150);
  }
  image.save(dir.filePath(QStringLiteral("image.png")));

  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl::fromLocalFile(dir.filePath(QStringLiteral("scene.qml"))));
  std::unique_ptr<QObject> object(component.create());
  auto* window = qobject_cast<QQuickWindow*>(object.get());
  if (!window) {
    fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window, 30000)) {
    fprintf(stderr, "the window was never shown\n");
    return 1;
  }

  QElapsedTimer clock;
  clock.start();
  qint64 started = 0;
  std::vector<double> times;
  int swapped = 0;
  QObject::connect(
      window, &QQuickWindow::beforeSynchronizing, window, [&] { started = clock.nsecsElapsed(); },
      Qt::DirectConnection);
  QObject::connect(
      window, &QQuickWindow::frameSwapped, window,
      [&] {
        ++swapped;
        if (swapped > kWarmUp)
          times.push_back((clock.nsecsElapsed() - started) / 1e6);
      },
      Qt::DirectConnection);
  double phase = 0;
  while (static_cast<int>(times.size()) < frames) {
    const int before = swapped;
    phase += 0.05;
    window->setProperty("phase", phase);
    if (!QTest::qWaitFor([&] { return swapped > before; }, 5000)) {
      fprintf(stderr, "no frame came\n");
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times)
    sum += t;
  printf("%s: %d frames of 20 layers at 1280x720: median %.2f ms, mean %.2f ms\n",
         sg2 ? "sg2" : "Qt software", frames, times[times.size() / 2], sum / times.size());
  return 0;
}
