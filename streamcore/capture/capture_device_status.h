// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_DEVICE_STATUS_H_
#define STREAMCORE_CAPTURE_CAPTURE_DEVICE_STATUS_H_

#include <cstdint>

namespace streamcore {

// A capture device's state as its consumers see it; an error code travels
// beside kError.
enum class CaptureDeviceStatus : int32_t {
  kStopped = 0,
  kStarted = 1,
  kError = 2,
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_DEVICE_STATUS_H_
