// Copyright Orvo Studio authors.
#include "streamcore/vst/vst_scanner_main.h"

#include "base/command_line.h"
#include "base/logging.h"
#include "base/strings/redact_for_logging.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore::vst {

int RunVstScanner() {
  const base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  if (!command_line->HasSwitch(switches::kMojoPlatformChannelHandle)) {
    // The command line can hold the crash-report service's key and other
    // credentials; the log gets it by the rule of every logged command line.
    LOG(ERROR) << "No mojo platform channel handle found, VST service won't be connected. "
                  "Current command line: "
               << base::RedactCommandLineForLogging(command_line->argv());
    return -1;
  }
  if (command_line->GetSwitchValueASCII(switches::kMojoPlatformChannelHandle).empty()) {
    LOG(ERROR) << "Named channel pipe find, name was empty";
    return -1;
  }
  LOG(ERROR) << "VST plug-in scanning is not available in this build";
  return kVstScannerUnavailableExitCode;
}

}  // namespace streamcore::vst
