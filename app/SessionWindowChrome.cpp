// Copyright Orvo Studio authors.
// The main window's chrome and the About panel.
//
// The title-bar style (full-size content, transparent title bar) is a
// property of the system's native windows where they have one; on this
// platform the window manager draws the title bar and there is nothing to
// change, so the window only gets its native window (the root window calls
// this when its component completes, before it is shown) and is checked to
// have one.
//
// The About panel is not shown yet; asking for it is logged.

#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

#include "Session.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

void Session::setPlatformWindowFlags(QQuickWindow* window)
{
    CHECK(window) << "window";
    // Asking for the identifier makes the native window when it is missing.
    const WId nativeWindow = window->winId();
    CHECK(nativeWindow && window->handle()) << "nativeWindow";
    VLOG(1) << "Session: the window manager keeps its own title bar";
}

void Session::showAboutPanel() { LOG(INFO) << "The About panel is unavailable."; }

} // namespace Orvo
