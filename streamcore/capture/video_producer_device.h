// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_PRODUCER_DEVICE_H_
#define STREAMCORE_CAPTURE_VIDEO_PRODUCER_DEVICE_H_

// The capture service's record of one opened camera: what was asked for,
// where the device lives, and the device once the factory delivered it.
// Threading: the service's sequence; the device itself is only reached by
// tasks posted to `task_runner`.

#include <memory>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/video/video_capture_device.h"
#include "streamcore/capture/video/video_capture_device_descriptor.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

struct VideoProducerDevice {
  VideoCaptureDeviceDescriptor descriptor;
  VideoCaptureParams params;
  scoped_refptr<base::SequencedTaskRunner> task_runner;
  // Empty until the factory delivered a device. Deleted by a task on
  // `task_runner`, never here.
  std::unique_ptr<VideoCaptureDevice> device;
  // Whether AllocateAndStart was posted, so clean-up posts a stop first.
  bool started = false;
  std::string task_runner_key;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_PRODUCER_DEVICE_H_
