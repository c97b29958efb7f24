// Copyright Orvo Studio authors.
#include "browser_overlay/cef3/browser_service_runtime.h"

#include "base/logging.h"

namespace browser_overlay {

// static
BrowserServiceRuntime* BrowserServiceRuntime::Get() {
  static BrowserServiceRuntime* runtime = new BrowserServiceRuntime();
  return runtime;
}

bool BrowserServiceRuntime::Shutdown() {
  VLOG(1) << "Shutdown: browser service";
  return false;
}

}  // namespace browser_overlay
