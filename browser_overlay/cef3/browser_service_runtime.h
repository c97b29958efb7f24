// Copyright Orvo Studio authors.
#ifndef BROWSER_OVERLAY_CEF3_BROWSER_SERVICE_RUNTIME_H_
#define BROWSER_OVERLAY_CEF3_BROWSER_SERVICE_RUNTIME_H_

// The process-wide runtime of the browser service: the service process, its
// IPC connection and the bindings of its clients.
//
// The runtime exists and shuts down; no browser service is started yet, so
// there is nothing to close.
//
// Threading: main thread. Created on first use and never destroyed.

namespace browser_overlay {

class BrowserServiceRuntime {
 public:
  static BrowserServiceRuntime* Get();

  BrowserServiceRuntime(const BrowserServiceRuntime&) = delete;
  BrowserServiceRuntime& operator=(const BrowserServiceRuntime&) = delete;

  // Tells the observers that the runtime stopped and closes the service;
  // returns whether the service process handle was valid.
  bool Shutdown();

 private:
  BrowserServiceRuntime() = default;
  ~BrowserServiceRuntime() = default;
};

}  // namespace browser_overlay

#endif  // BROWSER_OVERLAY_CEF3_BROWSER_SERVICE_RUNTIME_H_
