// Copyright Orvo Studio authors.
#include "SkiaSG/test/test_context_plugin.h"

#include <QtCore/QtPlugin>
#include <QtQuick/QQuickWindow>

#include "SkiaSG/context.h"
#include "SkiaSG/test/test_render_loop.h"

Q_IMPORT_PLUGIN(SkiaSGTestContextPlugin)

SkiaSGTestContextPlugin::SkiaSGTestContextPlugin(QObject* parent) : QSGContextPlugin(parent) {}

QStringList SkiaSGTestContextPlugin::keys() const {
  return {QString::fromLatin1(SkiaSG::test::kTestBackendName)};
}

QSGContext* SkiaSGTestContextPlugin::create(const QString&) const {
  return new SkiaSG::Context(SkiaSG::RendererCore::Immediate, nullptr);
}

QSGContextFactoryInterface::Flags SkiaSGTestContextPlugin::flags(const QString&) const {
  return {};
}

QQuickTextureFactory* SkiaSGTestContextPlugin::createTextureFactoryFromImage(const QImage&) {
  return nullptr;
}

QSGRenderLoop* SkiaSGTestContextPlugin::createWindowManager() {
  return new SkiaSG::test::TestRenderLoop(SkiaSG::RendererCore::Immediate);
}

namespace SkiaSG::test {

void UseSkiaSceneGraphForTesting() {
  QQuickWindow::setSceneGraphBackend(QString::fromLatin1(kTestBackendName));
}

}  // namespace SkiaSG::test
