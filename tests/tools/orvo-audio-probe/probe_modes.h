// Copyright Orvo Studio authors.
#ifndef TESTS_TOOLS_ORVO_AUDIO_PROBE_PROBE_MODES_H_
#define TESTS_TOOLS_ORVO_AUDIO_PROBE_PROBE_MODES_H_

// The probe's modes; each returns the process's exit code.

#include <string>

#include "base/command_line.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace orvo_audio_probe {

// "silent" (or none), "default", or a sink name.
blink::WebAudioSinkDescriptor SinkFromSwitch(const std::string& sink);

int RunClock(const base::CommandLine& command_line);
int RunGraph(const base::CommandLine& command_line);
int RunContext(const base::CommandLine& command_line);
int RunTap(const base::CommandLine& command_line);
int RunCapture(const base::CommandLine& command_line);

// Dispatches on the mode name; 2 for an unknown one.
int RunMode(const std::string& mode, const base::CommandLine& command_line);

}  // namespace orvo_audio_probe

#endif  // TESTS_TOOLS_ORVO_AUDIO_PROBE_PROBE_MODES_H_
