// Copyright Orvo Studio authors.
// A stand-in framework without any entry, for the launchers' dlsym failure.

extern "C" __attribute__((visibility("default"))) int NotTheEntry() { return 0; }
