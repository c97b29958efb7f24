// Copyright Orvo Studio authors.
// The framework's one entry, called by the orvo-studio launcher.

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>

extern "C" __attribute__((visibility("default"))) int ShellMain(int argc, char** argv) {
  // Until the start-up runner lands this only shows the root window.
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  engine.load(QUrl(QStringLiteral("qrc:/Orvo/Shell/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  return app.exec();
}
