// Copyright Orvo Studio authors.
#include "QuickGraphics.h"

#include <QtQuick/QQuickWindow>

#include "RuntimeSwitches.h"

namespace Orvo {

void InitQRhiProvider() { }

void InitQtQuickGraphics()
{
    // The software scene graph (Qt's, or the Skia renderer of the scene-graph
    // backend) needs no graphics API of its own.
    if (!IsSoftwareSceneGraphEnabled())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

} // namespace Orvo
