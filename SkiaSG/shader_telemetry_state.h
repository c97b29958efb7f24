// Copyright Orvo Studio authors.
#ifndef SKIASG_SHADER_TELEMETRY_STATE_H_
#define SKIASG_SHADER_TELEMETRY_STATE_H_

// How many more timing samples the shader nodes made from one effect image
// may still report, shared by all of them so that rebuilding the render tree
// every frame does not restart the count. Only effects that time their
// shaders (the colour lookup table's) have one; the others pass none.
//
// Threading: read and changed on the thread that renders the scene graph.
// Ownership: shared (std::shared_ptr) by the image's shader nodes.

#include <cstdint>

namespace SkiaSG {

struct ShaderTelemetryState {
  int64_t revalidateSamplesLeft = 120;
  int64_t drawSamplesLeft = 120;
  bool firstDrawPending = true;
};

}  // namespace SkiaSG

#endif  // SKIASG_SHADER_TELEMETRY_STATE_H_
