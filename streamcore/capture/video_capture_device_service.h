// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_H_

// The one object through which the application reaches cameras: lists them,
// opens a camera with capture parameters and shares the running device
// among its consumers. A second request for the same camera with matching
// parameters joins the running device instead of opening it again.
//
// Frames never pass through the service: they reach consumers only through
// the relay taken from their handle. Notifications arrive as separate tasks
// on the callback task runner, each carrying the producer's id.
//
// Threading: every operation on the service's sequence.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "ui/gfx/geometry/rect.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/scoped_video_capture_session_handle.h"
#include "streamcore/capture/shutdown_oracle.h"
#include "streamcore/capture/video/format_chain_step.h"
#include "streamcore/capture/video/video_capture_device_descriptor.h"
#include "streamcore/capture/video/video_capture_device_factory.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

class VideoCaptureDeviceService {
 public:
  // A consumer's notifications. The status and visible-rectangle callbacks
  // must be set; metrics must be set by the time metrics arrive; an empty
  // format-chain callback is skipped.
  struct Callbacks {
    base::RepeatingCallback<void(ProducerId, gfx::Rect)> on_visible_rect_changed;
    base::RepeatingCallback<void(ProducerId, CaptureDeviceMetrics)> on_device_metrics_changed;
    base::RepeatingCallback<void(ProducerId, CaptureDeviceStatus, std::optional<VideoCaptureError>)>
        on_status_changed;
    base::RepeatingCallback<void(ProducerId, FormatChainSnapshot)> on_format_chain_changed;
  };

  struct DeviceFormatChain {
    VideoCaptureDeviceDescriptor descriptor;
    FormatChainSnapshot format_chain;
  };

  using DevicesInfoCallback = base::OnceCallback<void(std::vector<VideoCaptureDeviceInfo>)>;
  using FormatChainsCallback = base::OnceCallback<void(std::vector<DeviceFormatChain>)>;

  // A service on the calling sequence around `factory`. Consumers are
  // notified on `callback_task_runner` (the application's main thread).
  static std::unique_ptr<VideoCaptureDeviceService> CreateForTesting(
      std::unique_ptr<VideoCaptureDeviceFactory> factory,
      ShutdownOracle oracle,
      scoped_refptr<base::SequencedTaskRunner> callback_task_runner);
  // A service on the calling sequence whose cameras the command line
  // chooses (the fake camera or the system's cameras); null when the command
  // line asks for a camera source this build cannot play.
  static std::unique_ptr<VideoCaptureDeviceService> CreateForCommandLine(
      const base::CommandLine& command_line,
      ShutdownOracle oracle,
      scoped_refptr<base::SequencedTaskRunner> callback_task_runner);

  virtual ~VideoCaptureDeviceService() = default;

  // Joins or opens the camera and returns the consumer's handle at once;
  // the device's progress arrives through `callbacks`. `task_runner_key` is
  // a stable identity of the camera (empty: derived from the descriptor).
  //
  // This implementation always answers a handle, but callers must treat an
  // empty answer as "the camera cannot be opened": other builds of the
  // service answer none when they refuse a request.
  virtual std::unique_ptr<ScopedVideoCaptureSessionHandle> CreateDeviceAndStartCapturing(
      const VideoCaptureDeviceDescriptor& descriptor,
      const VideoCaptureParams& params,
      Callbacks callbacks,
      const std::string& task_runner_key) = 0;
  // Replaces the running device of `descriptor` by a new one with the same
  // parameters; its consumers and relay stay. Nothing when none runs.
  virtual void RestartCaptureDevice(const VideoCaptureDeviceDescriptor& descriptor) = 0;
  virtual void GetDevicesInfo(DevicesInfoCallback callback) = 0;
  // One entry per running device, in the order they were opened.
  virtual void GetFormatChains(FormatChainsCallback callback) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_H_
