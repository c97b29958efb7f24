// Copyright Orvo Studio authors.
#pragma once

// The start-up runner: the one function that builds and tears down the
// process. It decides the process role (the application, or the plug-in
// scanner child), brings the platform services up in their fixed order,
// claims the single-instance guard, creates the Qt application and the
// application object, has the main window made on the main task runner, runs
// the event loop and closes everything again in reverse order.
//
// Threading: the process's main thread.

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/memory/weak_ptr.h"

namespace Orvo {
class App;
}

namespace Orvo::Shell {

// Returns the process's exit status: the event loop's result, the scanner's
// result in the scanner role, 0 when another instance took the launch.
int Runner(int argc, char** argv);

// A later launch of the application reached this instance: brings the main
// window forward, or keeps the request until the window exists. False once
// the application shuts down (the later launch may then start by itself).
bool NotificationCallback(
    const base::CommandLine& command_line, const base::FilePath& current_directory);

// The main-window task, run once the event loop runs: creates the root
// window from the Orvo.Shell module's Main component, shows it where it was,
// starts the session and replays the launches that arrived meanwhile.
// Nothing when the application object is gone.
void LoadMainQmlComponent(base::WeakPtr<App> app);

} // namespace Orvo::Shell
