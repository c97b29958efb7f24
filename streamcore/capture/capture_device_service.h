// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_
#define STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_

// The process's capture device service: enumerates cameras and hands out
// their capture sessions. It runs while the session exists; the renderer's
// shutdown oracle tells it when frames may no longer be delivered.
//
// Guarantees: starting it twice, or stopping it when it does not run, stops
// the process; so does asking for the camera service before it was started.
//
// Threading: these functions on the main thread only (the state is not
// locked). The oracle must be safe to run on any thread: the service's
// capture thread asks it.

#include "base/functional/callback.h"
#include "base/threading/sequence_bound.h"
#include "streamcore/capture/desktop/desktop_capture_device_service.h"
#include "streamcore/capture/video_capture_device_service.h"

namespace streamcore {

// Answers whether the renderer that consumes captured frames is shutting
// down.
using CaptureShutdownOracle = base::RepeatingCallback<bool()>;

void InitializeCaptureDeviceService(CaptureShutdownOracle shutdown_oracle);
// Destroys the camera service (on its thread), then its thread.
void ShutdownCaptureDeviceService();

// The process's camera service, made on first use on the capture thread
// "VideoCaptureSessionMac" with the cameras the command line chooses; it
// notifies consumers on the sequence of that first call (the main thread).
// Reach it only through AsyncCall(). Empty when the command line asks for a
// camera source this build cannot play.
base::SequenceBound<std::unique_ptr<VideoCaptureDeviceService>>& GetVideoCaptureDeviceService();
// The process's desktop capture service, made on first use on the calling
// sequence (the main thread), which its devices and consumers share.
base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>>& GetDesktopCaptureDeviceService();
bool IsCaptureDeviceServiceRunning();
// Whether the running service's consumer is shutting down; false when the
// service does not run.
bool IsCaptureDeviceServiceConsumerShuttingDown();

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_DEVICE_SERVICE_H_
