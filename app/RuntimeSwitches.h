// Copyright Orvo Studio authors.
#pragma once

// How the application renders and whether it runs without a visible window:
// process-wide switches, read the first time they are asked and kept.
//
// On Linux the windows are drawn by Qt's software scene graph unless
// "SkiaEverywhere" selects the Skia software renderer, so the software scene
// graph is on unless an override says otherwise.
//
// The hardware backend (Qt's rendering interface on OpenGL) is meant only
// where a hardware OpenGL driver answers. No such probe runs yet, so the
// feature list never yields kHardware, not even before the feature list
// exists; an override with both rendering bits false stands for it (tests
// use it to reach the hardware path on Mesa's llvmpipe).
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
// The window backend is kSoftware (cached on the first call after the feature
// list exists; earlier calls answer without keeping the answer).
bool IsSoftwareRenderingEnabled();
// The window backend is kSkiaSoftware (cached as the one above).
bool IsSkiaSoftwareRenderingEnabled();
// Either of the two above.
bool IsSoftwareSceneGraphEnabled();
// Asked afresh each time: kSkiaSoftware with "SkiaEverywhere", else
// kSoftware (see above).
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
