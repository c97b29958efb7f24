// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_Y4M_DUMP_CONSUMER_H_
#define CAMERA_EXTENSION_Y4M_DUMP_CONSUMER_H_

// A standing consumer of the camera stream that writes what other
// applications would see into Y4M files (4:2:0) in one folder: one file per
// format, named `virtual-camera-<n>-<width>x<height>.y4m`, since a Y4M file
// holds one size and rate.
//
// Guarantees: a failure to create or write a file is logged once and the
// dump stops; the device goes on. Files are created new (never through a
// symbolic link, never appended to).
// Threading: the service's thread. Ownership: owns its file.

#include <string>

#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "camera_extension/cmio/sample_consumer.h"

namespace orvo_vcam {

class Y4mDumpConsumer : public cmio::SampleConsumer {
 public:
  explicit Y4mDumpConsumer(base::FilePath directory);
  ~Y4mDumpConsumer() override;

  void OnFormat(int32_t width, int32_t height, cmio::Time frame_duration) override;
  void OnSample(const cmio::SampleBuffer& sample, uint32_t discontinuity) override;

 private:
  void Fail(const std::string& what);

  const base::FilePath directory_;
  base::ScopedFD file_;
  int files_made_ = 0;
  bool failed_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::string frame_;  // Reused I420 frame bytes.
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_Y4M_DUMP_CONSUMER_H_
