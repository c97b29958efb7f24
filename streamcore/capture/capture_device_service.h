// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_
#define STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_

// The process's capture device service: enumerates cameras and hands out
// their capture sessions. It runs while the session exists; the renderer's
// shutdown oracle tells it when frames may no longer be delivered.
//
// Guarantees: starting it twice, or stopping it when it does not run, stops
// the process.
//
// The service's running state and its oracle; it enumerates no cameras and
// captures nothing yet.
//
// Threading: these functions on the main thread only (the state is not
// locked). The oracle must be safe to run on any thread: the service's
// capture threads will ask it.

#include "base/functional/callback.h"

namespace streamcore {

// Answers whether the renderer that consumes captured frames is shutting
// down.
using CaptureShutdownOracle = base::RepeatingCallback<bool()>;

void InitializeCaptureDeviceService(CaptureShutdownOracle shutdown_oracle);
void ShutdownCaptureDeviceService();
bool IsCaptureDeviceServiceRunning();
// Whether the running service's consumer is shutting down; false when the
// service does not run.
bool IsCaptureDeviceServiceConsumerShuttingDown();

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_
