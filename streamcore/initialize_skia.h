// Copyright Orvo Studio authors.
#ifndef STREAMCORE_INITIALIZE_SKIA_H_
#define STREAMCORE_INITIALIZE_SKIA_H_

namespace streamcore {

// Sets Skia up for the process (its graphics module, trace events, memory
// dumps and a 64 MiB cap on one allocation of its resource cache). Once, on
// the main thread, after crash reporting and before the threads start.
//
// The software Skia of this build keeps no process-wide state that needs
// setting up, so the calls do nothing.
void InitializeSkia();

}  // namespace streamcore

#endif  // STREAMCORE_INITIALIZE_SKIA_H_
