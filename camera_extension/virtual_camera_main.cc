// Copyright Orvo Studio authors.
// The virtual camera device service. The device and stream logic arrive with
// the camera extension; until then it refuses to start.

#include <cstdio>

int main() {
  std::fprintf(stderr, "orvo-virtual-camera: the virtual camera is not available in this build\n");
  return 1;
}
