// Copyright Orvo Studio authors.
#include "sg2/plugin.h"

#include <QtCore/QtPlugin>
#include <QtQuick/QQuickWindow>

// Made by moc for SG2Adaptation (built with QT_STATICPLUGIN).
QT_BEGIN_NAMESPACE
QStaticPlugin qt_static_plugin_SG2Adaptation();
QT_END_NAMESPACE

namespace sg2 {

namespace {

SoftwareRenderer g_software_renderer = SoftwareRenderer::kSg2;

}  // namespace

void InitPlugin(SoftwareRenderer renderer) {
  g_software_renderer = renderer;
  qRegisterStaticPluginFunction(qt_static_plugin_SG2Adaptation());
  QQuickWindow::setSceneGraphBackend(QStringLiteral("sg2"));
}

SoftwareRenderer GetSoftwareRenderer() {
  return g_software_renderer;
}

bool IsUsingSG2() {
  return QQuickWindow::sceneGraphBackend() == QLatin1String("sg2");
}

}  // namespace sg2
