// Copyright Orvo Studio authors.
// A stand-in framework for the launcher tests: prints its arguments, registers
// an at-exit handler (to show that the launcher leaves through exit()), and
// returns 3. Built once as each launcher's library, under both entry names.

#include <cstdio>
#include <cstdlib>

namespace {

void SayGoodbye() {
  std::printf("at-exit ran\n");
  std::fflush(stdout);
}

int EchoMain(int argc, char** argv) {
  std::atexit(&SayGoodbye);
  for (int i = 0; i < argc; ++i) std::printf("arg[%d]=%s\n", i, argv[i]);
  return 3;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ShellMain(int argc, char** argv) {
  return EchoMain(argc, argv);
}

extern "C" __attribute__((visibility("default"))) int CefBrowserServiceMain(int argc,
                                                                            char** argv) {
  return EchoMain(argc, argv);
}
