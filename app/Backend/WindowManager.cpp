// Copyright Orvo Studio authors.
#include "WindowManager.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include "base/check.h"

namespace Orvo {

void RestoreWindowState(QWindow* window, const QString&, WindowDefault fallback)
{
    CHECK(window);
    switch (fallback) {
    case WindowDefault::kMaximized:
        window->showMaximized();
        return;
    case WindowDefault::kCentered:
        if (QScreen* screen = window->screen()) {
            QRect geometry = window->geometry();
            geometry.moveCenter(screen->availableGeometry().center());
            window->setGeometry(geometry);
        }
        break;
    case WindowDefault::kKeepGeometry:
        break;
    }
    window->show();
}

} // namespace Orvo
