// Copyright Orvo Studio authors.
#pragma once

// The diagnostic report of the shared capture managers, for the log: the
// browser devices and the capture audio sessions with their state,
// consumers, listeners, leases and waiters. Written into the log when the
// user sends feedback and when the logs are shown. A browser device's page
// is named without user information, query or fragment.
//
// Threading: main thread (both managers live there).

#include <string>

namespace Orvo {

// "Browser devices (N):\n" with two lines per device, then
// "Capture audio sessions (M):\n" with three lines per session (UTF-8).
std::string CaptureManagersLogString();

} // namespace Orvo
