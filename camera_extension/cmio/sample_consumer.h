// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_SAMPLE_CONSUMER_H_
#define CAMERA_EXTENSION_CMIO_SAMPLE_CONSUMER_H_

// A consumer of the camera stream inside the service process (a dump file,
// a loopback device): it sees what a socket consumer sees, on the service's
// thread. A consumer that fails says so once in the log and then ignores
// what follows; it never ends the process.

#include <cstdint>

#include "camera_extension/cmio/sample_buffer.h"
#include "camera_extension/cmio/time.h"

namespace cmio {

class SampleConsumer {
 public:
  virtual ~SampleConsumer() = default;
  virtual void OnFormat(int32_t width, int32_t height, Time frame_duration) = 0;
  virtual void OnSample(const SampleBuffer& sample, uint32_t discontinuity) = 0;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_SAMPLE_CONSUMER_H_
