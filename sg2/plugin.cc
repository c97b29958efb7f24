// Copyright Orvo Studio authors.
#include "sg2/plugin.h"

#include <QtQuick/QQuickWindow>

namespace sg2 {

namespace {

SoftwareRenderer g_software_renderer = false;

}  // namespace

void InitPlugin(SoftwareRenderer software_renderer) {
  g_software_renderer = software_renderer;
  QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
}

SoftwareRenderer GetSoftwareRenderer() {
  return g_software_renderer;
}

}  // namespace sg2
