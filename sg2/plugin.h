// Copyright Orvo Studio authors.
#ifndef SG2_PLUGIN_H_
#define SG2_PLUGIN_H_

// Installs the "sg2" scene-graph backend of the application's windows: one
// render loop of our own drives every Qt Quick window of the process. Call
// InitPlugin() once, before the GUI application object and the first window
// exist; Qt picks the backend up when it creates its first window.
//
// Threading: main thread.

#include <cstdint>

namespace sg2 {

// What draws windows on the software path, fixed at start-up.
enum class SoftwareRenderer : int32_t {
  kSg2 = 0,
  kSkia = 1,
};

// Selects the "sg2" backend with `renderer` for software windows.
void InitPlugin(SoftwareRenderer renderer);

// The renderer InitPlugin() was given; kSg2 before it ran.
SoftwareRenderer GetSoftwareRenderer();

// True when Qt Quick windows of this process are drawn by sg2.
bool IsUsingSG2();

}  // namespace sg2

#endif  // SG2_PLUGIN_H_
