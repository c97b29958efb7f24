// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_frame_drop_reason.h"

#include <array>

namespace streamcore {

namespace {

// Indexed by value; the format-chain text prints these (spelling included).
constexpr std::array<const char*, 33> kDropReasonTexts = {
    "None",
    "Device client frame has invalid format",
    "Device client Libyuv rotate failed",
    "Device client Libyuv convert to I420 failed",
    "V4L2 buffer error flag was set",
    "V4L2 invalid number of bytes in buffer",
    "Android throttling",
    "Android get byte array elements failed",
    "Android api1 unexpected data length",
    "Android api2 acquired image is null",
    "WinDirectShow unexpected sample length",
    "WinDirectShow failed to get memory pointer from media sample",
    "WinMediaFoundation received sample is null",
    "WinMediaFoundation locking buffer delievered nullptr",
    "WinMediaFoundation get buffer by index returned null",
    "Buffer pool max buffer count exceeded",
    "Buffer pool buffer allocation failed",
    "Video capture impl not in started state",
    "Video capture impl failed to wrap data as media video frame",
    "Video track adapter has no resolution adapters",
    "Resolution adapter frame is not valid",
    "Resolution adapter wrapping frame for cropping failed",
    "None",
    "Resolution adapter frame rate is higher than requested",
    "Resolution adapter has no callbacks",
    "Video track frame deliverer not enabled replacing with black frame",
    "Renderer sink frame deliverer is not started",
    "Crop version not current",
    "Gpu memory buffer map failed",
    "Frame promise preparation failed",
    "Missing buffer context for buffer id",
    "DXGI frame map to CPU failed",
    "Frame byte size too large to process",
};

}  // namespace

std::string ToString(VideoCaptureFrameDropReason reason) {
  const auto value = static_cast<int32_t>(reason);
  if (value < 0 || value >= static_cast<int32_t>(kDropReasonTexts.size()))
    return "None";
  return kDropReasonTexts[static_cast<size_t>(value)];
}

}  // namespace streamcore
