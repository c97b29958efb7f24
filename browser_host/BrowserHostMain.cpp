// Copyright Orvo Studio authors.
// The browser service executable: like the application launcher, but every
// failure goes through one abort routine that cuts its message at 4095
// characters and adds no newline.

#include <dlfcn.h>
#include <errno.h>
#include <libgen.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>

namespace {

constexpr char kServicePath[] = "../lib/orvo-studio/libOrvoBrowserService.so";

using ServiceMainFunction = int (*)(int, char**);

[[noreturn]] __attribute__((format(printf, 1, 2))) void AbortWithMessage(const char* format,
                                                                         ...) {
  char message[4096];
  va_list args;
  va_start(args, format);
  int result = vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  if (result >= 0) fputs(message, stderr);
  abort();
}

}  // namespace

int main(int argc, char** argv) {
  const char* exec_fn = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!exec_fn) AbortWithMessage("getauxval: get path failed.");
  char* exec_path = strdup(exec_fn);
  if (!exec_path) AbortWithMessage("getauxval: get path failed.");
  const char* dir = dirname(exec_path);
  if (!dir) AbortWithMessage("dirname %s: %s.", exec_fn, strerror(errno));
  size_t length = strlen(dir) + strlen(kServicePath) + 2;
  char* service = static_cast<char*>(malloc(length));
  if (!service) abort();
  snprintf(service, length, "%s/%s", dir, kServicePath);

  void* handle = dlopen(service, RTLD_NOW | RTLD_LOCAL);
  if (!handle) AbortWithMessage("dlopen %s: %s.", service, dlerror());
  auto service_main = reinterpret_cast<ServiceMainFunction>(dlsym(handle, "CefBrowserServiceMain"));
  if (!service_main) AbortWithMessage("dlsym CefBrowserServiceMain: %s.", dlerror());
  exit(service_main(argc, argv));
}
