// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_FACTORY_H_
#define STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_FACTORY_H_

// Lists the V4L2 cameras (capture nodes that stream and offer a format the
// device client converts) and creates their devices. A camera's device id
// is the node path found by the latest listing; CreateDevice() opens only
// such a path, never one that arrives from elsewhere (a stored session, a
// peer), which gets VideoCaptureSystemDeviceIdNotFound.
// Threading: the service's sequence; devices live on the device runner.
// Ownership: owns the device seam, which outlives the devices it made
// (the service destroys its devices before its factory).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "streamcore/capture/video/linux/v4l2_device_io.h"
#include "streamcore/capture/video/video_capture_device_factory.h"

namespace streamcore {

class V4l2VideoCaptureDeviceFactory : public VideoCaptureDeviceFactory {
 public:
  using NodeLister = std::function<std::vector<std::string>()>;

  // `list_nodes` defaults to the /dev/video* nodes.
  explicit V4l2VideoCaptureDeviceFactory(std::unique_ptr<V4l2DeviceIo> io,
                                         NodeLister list_nodes = {});
  ~V4l2VideoCaptureDeviceFactory() override;

  void GetDevicesInfo(DeviceInfoCallback callback) override;
  void CreateDevice(const VideoCaptureDeviceDescriptor& descriptor,
                    scoped_refptr<base::SequencedTaskRunner> device_task_runner,
                    CreateDeviceCallback callback) override;

 private:
  const std::unique_ptr<V4l2DeviceIo> io_;
  const NodeLister list_nodes_;
  std::set<std::string> enumerated_paths_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_FACTORY_H_
