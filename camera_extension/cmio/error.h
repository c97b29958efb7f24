// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_ERROR_H_
#define CAMERA_EXTENSION_CMIO_ERROR_H_

// An error of the OS-status kind that the device reports to its clients: a
// status code and a description for logs. A plain value; any thread.

#include <cstdint>
#include <string>

namespace cmio {

// 'stop': the stream cannot start (not running). 'nope': the operation is
// not allowed (a refused property change).
inline constexpr int32_t kStatusStop = 1937010544;
inline constexpr int32_t kStatusNope = 1852797029;

struct Error {
  int32_t code = 0;
  std::string description;

  static Error FromStatus(int32_t code);
  // What a log line shows for this error.
  const std::string& localized_description() const { return description; }
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_ERROR_H_
