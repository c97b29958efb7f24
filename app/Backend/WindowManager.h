// Copyright Orvo Studio authors.
#pragma once

// Saves and restores where each top-level window was and how it was shown.
//
// Least form: restoring applies the fallback placement only and shows the
// window; saving placements and named window properties in the local state
// come with the window-state store.
//
// Threading: main thread.

#include <QtCore/QString>

class QWindow;

namespace Orvo {

enum class WindowDefault : int {
    kKeepGeometry = 0,
    kMaximized = 1,
    kCentered = 2,
};

// Places `window` as it was saved under `name`, else by `fallback`, and
// shows it. A null window is a bug of the caller and stops the process.
void RestoreWindowState(QWindow* window, const QString& name, WindowDefault fallback);

} // namespace Orvo
