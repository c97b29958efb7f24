// Copyright Orvo Studio authors.
// The application launcher. It decides nothing: it finds the framework at a
// fixed place relative to its own path (symbolic links not resolved), loads it
// and calls ShellMain with the process's own arguments. Every failure writes
// one line to standard error and aborts.

#include <dlfcn.h>
#include <errno.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>

namespace {

constexpr char kFrameworkPath[] = "../lib/orvo-studio/libOrvoStudioFramework.so";

using ShellMainFunction = int (*)(int, char**);

}  // namespace

int main(int argc, char** argv) {
  // The path the process was started with, as the kernel gives it.
  const char* exec_fn = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!exec_fn) {
    fprintf(stderr, "getauxval: get path failed\n");
    abort();
  }
  // dirname may modify its argument, so work on a copy.
  char* exec_path = strdup(exec_fn);
  if (!exec_path) {
    fprintf(stderr, "getauxval: get path failed\n");
    abort();
  }
  const char* dir = dirname(exec_path);
  if (!dir) {
    fprintf(stderr, "dirname %s: %s\n", exec_fn, strerror(errno));
    abort();
  }
  size_t length = strlen(dir) + strlen(kFrameworkPath) + 2;
  char* framework = static_cast<char*>(malloc(length));
  if (!framework) abort();
  snprintf(framework, length, "%s/%s", dir, kFrameworkPath);

  void* handle = dlopen(framework, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    fprintf(stderr, "dlopen %s: %s\n", framework, dlerror());
    abort();
  }
  auto shell_main = reinterpret_cast<ShellMainFunction>(dlsym(handle, "ShellMain"));
  if (!shell_main) {
    fprintf(stderr, "dlsym ShellMain: %s\n", dlerror());
    abort();
  }
  exit(shell_main(argc, argv));
}
