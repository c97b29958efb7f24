// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_V4L2_LOOPBACK_CONSUMER_H_
#define CAMERA_EXTENSION_V4L2_LOOPBACK_CONSUMER_H_

// A standing consumer of the camera stream that writes every frame, packed
// NV12, to a video loopback device, so ordinary camera applications of the
// desktop see the virtual camera. Only the path given with
// --v4l2-device is opened. On a loopback device it first sets the output
// format (and again after each format change); on anything that is not a
// video device (a plain file) it only writes the frames.
//
// Guarantees: a failure to open, configure or write is logged once and the
// consumer stops; the device goes on.
// Threading: the service's thread. Ownership: owns its descriptor.

#include <string>

#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "camera_extension/cmio/sample_consumer.h"

namespace orvo_vcam {

class V4l2LoopbackConsumer : public cmio::SampleConsumer {
 public:
  explicit V4l2LoopbackConsumer(base::FilePath device_path);
  ~V4l2LoopbackConsumer() override;

  void OnFormat(int32_t width, int32_t height, cmio::Time frame_duration) override;
  void OnSample(const cmio::SampleBuffer& sample, uint32_t discontinuity) override;

 private:
  void Fail(const std::string& what);

  const base::FilePath device_path_;
  base::ScopedFD device_;
  bool is_video_device_ = false;
  bool failed_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::string frame_;
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_V4L2_LOOPBACK_CONSUMER_H_
