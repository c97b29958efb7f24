// Copyright Orvo Studio authors.
#include "bench/reference_scene.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace bench {
namespace {

constexpr char kScene[] = R"(
import QtQuick
Rectangle {
    width: 1920; height: 1080
    color: "#203040"
    Image {
        x: 560; y: 315; width: 800; height: 450
        source: pictureUrl
        rotation: 12
        smooth: true
    }
    Text {
        x: 120; y: 860
        text: "Orvo Studio live"
        font.family: "DejaVu Sans"
        font.pixelSize: 72
        color: "white"
    }
}
)";

QImage MakePicture() {
  QImage image(800, 450, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 800, 450);
  gradient.setColorAt(0, QColor(30, 90, 200));
  gradient.setColorAt(1, QColor(240, 200, 40));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QPen(QColor(255, 255, 255, 160), 3));
  for (int x = 0; x < 800; x += 40)
    painter.drawLine(x, 0, x, 450);
  for (int y = 0; y < 450; y += 40)
    painter.drawLine(0, y, 800, y);
  return image;
}

}  // namespace

bool WriteReferenceScene(const QString& dir, ReferenceSceneFiles* files) {
  files->picture = QDir(dir).filePath(QStringLiteral("picture.png"));
  files->scene = QDir(dir).filePath(QStringLiteral("scene.qml"));
  QFile scene_file(files->scene);
  if (!MakePicture().save(files->picture) || !scene_file.open(QIODevice::WriteOnly) ||
      scene_file.write(kScene) < 0) {
    return false;
  }
  return true;
}

}  // namespace bench
