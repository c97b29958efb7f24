// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FRAME_DROP_REASON_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FRAME_DROP_REASON_H_

// Why a captured frame was not delivered, 0 to 32. The numbers are logged
// and reported: never renumber. Only the reasons capture on this system
// raises are named; every value has its text in ToString().

#include <cstdint>
#include <string>

namespace streamcore {

enum class VideoCaptureFrameDropReason : int32_t {
  kNone = 0,
  kDeviceClientFrameHasInvalidFormat = 1,
  kDeviceClientLibyuvRotateFailed = 2,
  kDeviceClientLibyuvConvertToI420Failed = 3,
  kV4L2BufferErrorFlagWasSet = 4,
  kV4L2InvalidNumberOfBytesInBuffer = 5,
  kBufferPoolMaxBufferCountExceeded = 15,
  kBufferPoolBufferAllocationFailed = 16,
  kGpuMemoryBufferMapFailed = 28,
  kMissingBufferContextForBufferId = 30,
  kFrameByteSizeTooLargeToProcess = 32,
  kMaxValue = 32,
};

// "Buffer pool max buffer count exceeded"; "None" outside 0 to 32.
std::string ToString(VideoCaptureFrameDropReason reason);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FRAME_DROP_REASON_H_
