// Copyright Orvo Studio authors.
#include "camera_extension/y4m_dump_consumer.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "camera_extension/nv12_frame_writer.h"

namespace orvo_vcam {

Y4mDumpConsumer::Y4mDumpConsumer(base::FilePath directory) : directory_(std::move(directory)) {}

Y4mDumpConsumer::~Y4mDumpConsumer() = default;

void Y4mDumpConsumer::Fail(const std::string& what) {
  if (!failed_)
    PLOG(ERROR) << "Virtual camera dump stopped: " << what;
  failed_ = true;
  file_.reset();
}

void Y4mDumpConsumer::OnFormat(int32_t width, int32_t height, cmio::Time frame_duration) {
  if (failed_ || (width == width_ && height == height_ && file_.is_valid()))
    return;
  width_ = width;
  height_ = height;
  const base::FilePath path = directory_.Append(
      "virtual-camera-" + std::to_string(++files_made_) + "-" + std::to_string(width) + "x" +
      std::to_string(height) + ".y4m");
  file_.reset(HANDLE_EINTR(
      open(path.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)));
  if (!file_.is_valid()) {
    Fail("cannot create " + path.value());
    return;
  }
  const std::string header = "YUV4MPEG2 W" + std::to_string(width) + " H" +
                             std::to_string(height) + " F" +
                             std::to_string(frame_duration.timescale) + ":" +
                             std::to_string(frame_duration.value) + " Ip A1:1 C420mpeg2\n";
  if (!WriteAll(file_.get(), header))
    Fail("cannot write " + path.value());
}

void Y4mDumpConsumer::OnSample(const cmio::SampleBuffer& sample, uint32_t) {
  if (failed_ || !file_.is_valid() || !sample.image_buffer())
    return;
  const gfx::SharedPixelBuffer& image = *sample.image_buffer();
  if (image.width() != width_ || image.height() != height_)
    return;  // A frame of the old format still on its way.
  AppendI420(image, &frame_);
  if (!WriteAll(file_.get(), "FRAME\n") || !WriteAll(file_.get(), frame_))
    Fail("cannot write a frame");
}

}  // namespace orvo_vcam
