// Copyright Orvo Studio authors.
#pragma once

// How the application renders and whether it runs without a visible window:
// process-wide switches, read the first time they are asked and kept.
//
// On Linux the windows are drawn by Qt's software scene graph unless
// "SkiaEverywhere" selects the Skia software renderer: a hardware window
// backend is chosen only where a hardware OpenGL driver answers, and no such
// probe runs yet, so kHardware is never chosen by the feature list here.
//
// Threading: every function may be called from any thread.

#include "base/feature_list.h"

namespace Orvo {

BASE_DECLARE_FEATURE(kSkiaEverywhere);

namespace ApplicationWindowBackend {
enum : int {
    kHardware = 0,
    kSoftware = 1,
    kSkiaSoftware = 2,
};
} // namespace ApplicationWindowBackend

// Headless: Qt runs offscreen and nothing is shown. Only an override turns
// it on.
bool IsHeadlessModeEnabled();
// The window backend is kSoftware (cached on first use).
bool IsSoftwareRenderingEnabled();
// The window backend is kSkiaSoftware (cached on first use).
bool IsSkiaSoftwareRenderingEnabled();
// Either of the two above.
bool IsSoftwareSceneGraphEnabled();
// Asked afresh each time: kSkiaSoftware with "SkiaEverywhere", else the
// system's default backend.
int GetApplicationWindowBackend();
// Whether the Skia scene graph composes retained scenes offscreen: with
// "SkiaEverywhere". Asked afresh each time.
bool IsRetainedSceneCompositionEnabled();

namespace internal {
// The override byte: bit 0 an override is active, bit 1 headless, bit 2
// software rendering, bit 3 Skia software rendering.
unsigned char ExchangeRuntimeSwitchOverrides(unsigned char overrides);
void RestoreRuntimeSwitchOverrides(unsigned char overrides);
} // namespace internal

} // namespace Orvo
