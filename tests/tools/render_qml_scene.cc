// Copyright Orvo Studio authors.
//
// Renders one QML scene into a PNG through a chosen Qt Quick scene graph:
//
//   orvo-render-qml-scene --backend=skia|software --qml=FILE --out=FILE.png
//                         [--width=W --height=H] [--blend-reference]
//
// "skia" draws through the Skia scene graph (the immediate core), "software"
// through Qt's own software adaptation, which serves as the reference. The
// scene may use the context property `testImage` (the URL of a generated
// 80 x 60 picture with distinct corners, so crops, tiles and mirrors show)
// and the type OrvoSkiaTest.BlendEffectItem.
//
// --blend-reference (software only): Qt's software scene graph draws no blend
// modes, so the reference of a scene with blend items is composed here: the
// scene without them, then each blend item's content alone (everything else
// hidden, transparent window) composited with QPainter in the item's mode.
//
// Exit status 0 on success; 1 with a message on standard error otherwise.

#include <cstdio>

#include <QtCore/QCommandLineParser>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickView>

#include "SkiaSG/test/blend_effect_item.h"
#include "SkiaSG/test/test_context_plugin.h"

namespace {

using SkiaSG::test::BlendEffectItem;

int Fail(const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  return 1;
}

QImage MakeTestImage() {
  QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 80, 60);
  gradient.setColorAt(0, QColor(30, 90, 200));
  gradient.setColorAt(1, QColor(240, 200, 40));
  painter.fillRect(image.rect(), gradient);
  painter.fillRect(QRect(0, 0, 20, 15), QColor(220, 30, 30));
  painter.fillRect(QRect(60, 0, 20, 15), QColor(30, 180, 60));
  painter.fillRect(QRect(0, 45, 20, 15), QColor(250, 250, 250));
  painter.fillRect(QRect(60, 45, 20, 15), QColor(20, 20, 20));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(0, 30, 80, 30);
  return image;
}

// Hides every item outside the chain from the root to `keep`, and keep's own
// siblings; returns what it hid, to show again.
QList<QQuickItem*> HideAllBut(QQuickItem* keep) {
  QList<QQuickItem*> hidden;
  for (QQuickItem* item = keep; item && item->parentItem(); item = item->parentItem()) {
    for (QQuickItem* sibling : item->parentItem()->childItems()) {
      if (sibling != item && sibling->isVisible()) {
        sibling->setVisible(false);
        hidden.push_back(sibling);
      }
    }
  }
  return hidden;
}

QImage ComposeBlendReference(QQuickView& view) {
  const QList<BlendEffectItem*> blends = view.rootObject()->findChildren<BlendEffectItem*>();
  for (BlendEffectItem* blend : blends)
    blend->setVisible(false);
  QImage result = view.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QColor background = view.color();
  view.setColor(Qt::transparent);
  for (BlendEffectItem* blend : blends) {
    blend->setVisible(true);
    const QList<QQuickItem*> hidden = HideAllBut(blend);
    const QImage content = view.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (QQuickItem* item : hidden)
      item->setVisible(true);
    blend->setVisible(false);
    QPainter painter(&result);
    painter.setCompositionMode(blend->blendMode() == QLatin1String("multiply")
                                   ? QPainter::CompositionMode_Multiply
                                   : QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, content);
  }
  view.setColor(background);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QString backend;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg.startsWith(QLatin1String("--backend=")))
      backend = arg.mid(10);
  }
  if (backend == QLatin1String("skia"))
    SkiaSG::test::UseSkiaSceneGraphForTesting();
  else if (backend == QLatin1String("software"))
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
  else
    return Fail(QStringLiteral("--backend must be skia or software"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOptions({{"backend", "skia or software", "name"},
                     {"qml", "the scene", "file"},
                     {"out", "the PNG to write", "file"},
                     {"width", "window width", "pixels", "320"},
                     {"height", "window height", "pixels", "240"},
                     {"blend-reference", "compose blend items with QPainter"}});
  parser.process(app);
  const QString expected_backend = backend == QLatin1String("skia")
                                       ? QString::fromLatin1(SkiaSG::test::kTestBackendName)
                                       : backend;
  if (QQuickWindow::sceneGraphBackend() != expected_backend) {
    return Fail(QStringLiteral("scene graph backend is \"%1\", not \"%2\"")
                    .arg(QQuickWindow::sceneGraphBackend(), expected_backend));
  }

  QTemporaryDir dir;
  const QString image_path = dir.filePath(QStringLiteral("test-image.png"));
  if (!dir.isValid() || !MakeTestImage().save(image_path))
    return Fail(QStringLiteral("cannot write the test image"));

  BlendEffectItem::RegisterQmlType();
  QQuickView view;
  view.rootContext()->setContextProperty(QStringLiteral("testImage"),
                                         QUrl::fromLocalFile(image_path));
  QSurfaceFormat format = view.format();
  format.setAlphaBufferSize(8);
  view.setFormat(format);
  view.setColor(Qt::white);
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(parser.value("width").toInt(), parser.value("height").toInt());
  view.setSource(QUrl::fromLocalFile(parser.value("qml")));
  if (view.status() != QQuickView::Ready) {
    QString errors;
    for (const QQmlError& error : view.errors())
      errors += error.toString() + QLatin1Char('\n');
    return Fail(QStringLiteral("cannot load the scene: ") + errors);
  }
  view.show();
  QCoreApplication::processEvents();

  QImage image;
  if (parser.isSet("blend-reference")) {
    if (backend != QLatin1String("software"))
      return Fail(QStringLiteral("--blend-reference composes Qt's software renders only"));
    image = ComposeBlendReference(view);
  } else {
    image = view.grabWindow();
  }
  if (image.isNull())
    return Fail(QStringLiteral("the window could not be grabbed"));
  if (!image.convertToFormat(QImage::Format_ARGB32).save(parser.value("out")))
    return Fail(QStringLiteral("cannot write ") + parser.value("out"));
  return 0;
}
