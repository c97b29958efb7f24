// Copyright Orvo Studio authors.
#pragma once

// Small native adjustments of the windows that host plug-in editor views.
// Both need the window's native window to exist (create() or show() first;
// checked).
//
// Threading: GUI thread only.

class QWindow;

namespace Orvo {

// Lets the user resize the window, or not. On this platform a window that may
// not be resized is held at its current size through its size limits; making
// it resizable again lifts the limits.
void SetWindowResizable(QWindow& window, bool resizable);

// Draws the title bar see-through over the content. Window managers here have
// no such title bar: logged and otherwise ignored.
void SetTitlebarAppearsTransparent(QWindow& window, bool transparent);

} // namespace Orvo
