// Copyright Orvo Studio authors.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickWindow>

namespace Orvo {

// The window class of the application's windows. It tells the scene-graph
// back end its path when it is made: the hardware path unless the software
// scene graph is switched on (the default on Linux). Any other Qt Quick
// window is drawn on the software path. The path never changes afterwards.
// Everything else is QQuickWindow's own.
// Threading: GUI thread.
class RhiWindow : public QQuickWindow
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RhiWindow(QWindow* parent = nullptr);
    ~RhiWindow() override;
};

} // namespace Orvo
