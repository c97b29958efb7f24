// Copyright Orvo Studio authors.
#pragma once

// How Qt Quick renders the application's windows, set before the GUI
// application exists.

namespace Orvo {

// Gives Qt's rendering interface the application's device handles. Stock Qt
// 6.4 on Linux has no process-wide device-handle provider, and Qt Quick picks
// its OpenGL device itself, so there is nothing to hand over here; the call
// stays so that start-up reads the same on every system.
void InitQRhiProvider();

// Chooses Qt Quick's graphics API (the software scene graph when the runtime
// switches select software rendering, else OpenGL) and the "Basic" controls
// style.
void InitQtQuickGraphics();

} // namespace Orvo
