// Copyright Orvo Studio authors.
#include "Core/WindowTweaks/WindowTweaks.h"

#include <QtGui/QWindow>

#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

namespace {

// Qt's own limit for window sizes (QWINDOWSIZE_MAX of its platform layer).
constexpr int kMaxWindowExtent = (1 << 24) - 1;

void CheckNativeWindow(const QWindow& window)
{
    CHECK(window.handle()) << "The native window must have been created";
}

} // namespace

void SetWindowResizable(QWindow& window, bool resizable)
{
    CheckNativeWindow(window);
    if (resizable) {
        window.setMinimumSize(QSize(0, 0));
        window.setMaximumSize(QSize(kMaxWindowExtent, kMaxWindowExtent));
        return;
    }
    const QSize size = window.size();
    window.setMinimumSize(size);
    window.setMaximumSize(size);
}

void SetTitlebarAppearsTransparent(QWindow& window, bool transparent)
{
    CheckNativeWindow(window);
    VLOG(1) << "SetTitlebarAppearsTransparent(" << transparent
            << ") has no effect on this platform's window decorations";
}

} // namespace Orvo
