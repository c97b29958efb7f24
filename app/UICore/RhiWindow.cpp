// Copyright Orvo Studio authors.
#include "RhiWindow.h"

// qquickwindow_p.h needs the animator controller's declaration first.
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include "RuntimeSwitches.h"
#include "sg2/window_backend.h"

namespace Orvo {

RhiWindow::RhiWindow(QWindow* parent)
    : QQuickWindow(*sg2::CreateWindowPrivateForBackend(IsSoftwareSceneGraphEnabled()
                           ? sg2::BackendKind::kSoftware
                           : sg2::BackendKind::kHardware),
        parent)
{
}

RhiWindow::~RhiWindow() = default;

} // namespace Orvo
