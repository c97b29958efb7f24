// Copyright Orvo Studio authors.
// Entry of the browser service. The offscreen page renderer arrives with the
// browser overlay host; until then the service refuses to start.

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int CefBrowserServiceMain(int, char**) {
  std::fprintf(stderr, "orvo-browser-host: the browser service is not available in this build\n");
  return 1;
}
