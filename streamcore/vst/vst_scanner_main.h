// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VST_VST_SCANNER_MAIN_H_
#define STREAMCORE_VST_VST_SCANNER_MAIN_H_

// The whole life of the plug-in scanner child process (the application's own
// executable started with --type=vst-scan): it connects to the named IPC
// channel of --mojo-platform-channel-handle and serves the scanner service
// until the host disconnects.
//
// The command-line checks and their results. It serves no scanner service
// yet: a launch that names a channel logs that scanning is unavailable and
// returns kVstScannerUnavailableExitCode.
//
// Threading: the process's main thread, before any application start-up.

namespace streamcore::vst {

// The exit status of a scanner launch whose service cannot run in this build.
inline constexpr int kVstScannerUnavailableExitCode = 1;

// Returns the process's exit status: 0 after serving, -1 when no channel was
// named (the switch missing or empty).
int RunVstScanner();

}  // namespace streamcore::vst

#endif  // STREAMCORE_VST_VST_SCANNER_MAIN_H_
