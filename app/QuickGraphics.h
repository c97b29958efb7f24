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

// Chooses OpenGL as Qt Quick's graphics API (never Metal here) when the
// runtime switches leave the software scene graph off. The controls style is
// set with the rest of the environment, before any thread starts. The scene-graph backend itself is chosen before, by the start-up
// runner; while that backend has only its software path, the OpenGL choice
// has nothing to drive.
void InitQtQuickGraphics();

} // namespace Orvo
