// Copyright Orvo Studio authors.
// The framework's one entry, called by the orvo-studio launcher with the
// process's own arguments; its result is the process's exit status.

#include "Runner.h"

extern "C" __attribute__((visibility("default"))) int ShellMain(int argc, char** argv)
{
    return Orvo::Shell::Runner(argc, argv);
}
