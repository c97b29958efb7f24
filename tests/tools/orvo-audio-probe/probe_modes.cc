// Copyright Orvo Studio authors.
#include "tests/tools/orvo-audio-probe/probe_modes.h"

#include <cstdio>

namespace orvo_audio_probe {

int RunMode(const std::string& mode, const base::CommandLine& command_line) {
  if (mode == "clock") {
    return RunClock(command_line);
  }
  if (mode == "graph") {
    return RunGraph(command_line);
  }
  if (mode == "context") {
    return RunContext(command_line);
  }
  if (mode == "tap") {
    return RunTap(command_line);
  }
  if (mode == "capture") {
    return RunCapture(command_line);
  }
  fprintf(stderr, "unknown mode \"%s\"\n", mode.c_str());
  return 2;
}

}  // namespace orvo_audio_probe
