// Copyright Orvo Studio authors.
#include "streamcore/capture/video/linux/v4l2_video_capture_device_factory.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/functional/bind.h"
#include "streamcore/capture/video/linux/v4l2_video_capture_device.h"

namespace streamcore {

namespace {

std::vector<std::string> ListVideoNodes() {
  std::vector<std::string> nodes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("video"))
      nodes.push_back(entry.path().string());
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

}  // namespace

V4l2VideoCaptureDeviceFactory::V4l2VideoCaptureDeviceFactory(std::unique_ptr<V4l2DeviceIo> io,
                                                             NodeLister list_nodes)
    : io_(std::move(io)), list_nodes_(list_nodes ? std::move(list_nodes) : ListVideoNodes) {}

V4l2VideoCaptureDeviceFactory::~V4l2VideoCaptureDeviceFactory() = default;

void V4l2VideoCaptureDeviceFactory::GetDevicesInfo(DeviceInfoCallback callback) {
  std::vector<VideoCaptureDeviceInfo> infos;
  enumerated_paths_.clear();
  for (const std::string& path : list_nodes_()) {
    const int fd = io_->Open(path);
    if (fd < 0)
      continue;
    v4l2_capability caps;
    std::memset(&caps, 0, sizeof(caps));
    const bool queried = io_->Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
    io_->Close(fd);
    const uint32_t device_caps =
        (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    // Metadata and output nodes of the same camera are not cameras.
    if (!queried || !(device_caps & V4L2_CAP_VIDEO_CAPTURE) ||
        !(device_caps & V4L2_CAP_STREAMING)) {
      continue;
    }
    VideoCaptureDeviceInfo info(VideoCaptureDeviceDescriptor(
        std::string(reinterpret_cast<const char*>(caps.card),
                    strnlen(reinterpret_cast<const char*>(caps.card), sizeof(caps.card))),
        path, VideoCaptureApi::kLinuxV4L2SinglePlane, {}, VideoCaptureTransportType::kOther));
    info.supported_formats = V4l2CaptureSession(io_.get(), path).GetSupportedFormats();
    if (info.supported_formats.empty())
      continue;
    enumerated_paths_.insert(path);
    infos.push_back(std::move(info));
  }
  std::move(callback).Run(std::move(infos));
}

void V4l2VideoCaptureDeviceFactory::CreateDevice(
    const VideoCaptureDeviceDescriptor& descriptor,
    scoped_refptr<base::SequencedTaskRunner> device_task_runner,
    CreateDeviceCallback callback) {
  const bool known = enumerated_paths_.count(descriptor.device_id) > 0;
  device_task_runner->PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(
          [](V4l2DeviceIo* io, std::string path, bool known) {
            if (!known) {
              return VideoCaptureErrorOrDevice(
                  VideoCaptureError::kVideoCaptureSystemDeviceIdNotFound);
            }
            return VideoCaptureErrorOrDevice(
                std::make_unique<V4l2VideoCaptureDevice>(io, std::move(path)));
          },
          io_.get(), descriptor.device_id, known),
      std::move(callback));
}

}  // namespace streamcore
