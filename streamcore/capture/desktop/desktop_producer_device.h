// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_PRODUCER_DEVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_PRODUCER_DEVICE_H_

// The desktop capture service's record of one producer's device: what it
// was made and started with (updated by in-place changes), which changes it
// takes live, what it last reported of its position and scale, and the
// device once the creator delivered it.
//
// Threading: the service's sequence; the device is reached only by tasks
// posted to `device_task_runner`, which also deletes it.

#include <memory>
#include <optional>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "modules/desktop_capture/desktop_vector.h"
#include "streamcore/capture/desktop/desktop_capture_device.h"
#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

struct DesktopProducerDevice {
  DesktopCaptureOptions options;
  VideoCaptureParams params;
  DesktopCaptureDevice::LiveUpdateCaps caps;
  std::optional<webrtc::DesktopVector> top_left;
  std::optional<double> scale_factor;
  std::unique_ptr<DesktopCaptureDevice> device;
  scoped_refptr<base::SequencedTaskRunner> device_task_runner;
  bool started = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_PRODUCER_DEVICE_H_
