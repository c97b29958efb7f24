// Copyright Orvo Studio authors.
#include "camera_extension/v4l2_loopback_consumer.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "camera_extension/nv12_frame_writer.h"

namespace orvo_vcam {

V4l2LoopbackConsumer::V4l2LoopbackConsumer(base::FilePath device_path)
    : device_path_(std::move(device_path)) {
  device_.reset(HANDLE_EINTR(open(device_path_.value().c_str(), O_WRONLY | O_CLOEXEC)));
  if (!device_.is_valid()) {
    Fail("cannot open " + device_path_.value());
    return;
  }
  struct stat info;
  is_video_device_ = fstat(device_.get(), &info) == 0 && S_ISCHR(info.st_mode);
}

V4l2LoopbackConsumer::~V4l2LoopbackConsumer() = default;

void V4l2LoopbackConsumer::Fail(const std::string& what) {
  if (!failed_)
    PLOG(ERROR) << "Virtual camera loopback output stopped: " << what;
  failed_ = true;
  device_.reset();
}

void V4l2LoopbackConsumer::OnFormat(int32_t width, int32_t height, cmio::Time) {
  if (failed_)
    return;
  width_ = width;
  height_ = height;
  if (!is_video_device_)
    return;
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
  format.fmt.pix.width = static_cast<uint32_t>(width);
  format.fmt.pix.height = static_cast<uint32_t>(height);
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_NV12;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  format.fmt.pix.bytesperline = static_cast<uint32_t>(width);
  format.fmt.pix.sizeimage = static_cast<uint32_t>(width * height * 3 / 2);
  format.fmt.pix.colorspace = V4L2_COLORSPACE_REC709;
  if (HANDLE_EINTR(ioctl(device_.get(), VIDIOC_S_FMT, &format)) != 0)
    Fail("cannot set the format of " + device_path_.value());
}

void V4l2LoopbackConsumer::OnSample(const cmio::SampleBuffer& sample, uint32_t) {
  if (failed_ || !sample.image_buffer())
    return;
  const gfx::SharedPixelBuffer& image = *sample.image_buffer();
  if (image.width() != width_ || image.height() != height_)
    return;
  AppendNV12(image, &frame_);
  if (!WriteAll(device_.get(), frame_))
    Fail("cannot write to " + device_path_.value());
}

}  // namespace orvo_vcam
