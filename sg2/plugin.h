// Copyright Orvo Studio authors.
#ifndef SG2_PLUGIN_H_
#define SG2_PLUGIN_H_

// Installs the scene-graph backend of the application's windows. Once,
// before the GUI application is created.
//
// There is no adaptation of our own yet: windows use Qt's software scene
// graph, whatever renderer is asked for; the choice is kept.
//
// Threading: main thread.

namespace sg2 {

// True for the Skia software renderer.
using SoftwareRenderer = bool;

void InitPlugin(SoftwareRenderer software_renderer);

// The renderer InitPlugin() was asked for.
SoftwareRenderer GetSoftwareRenderer();

}  // namespace sg2

#endif  // SG2_PLUGIN_H_
