// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device.h"

namespace streamcore {

VideoCaptureFrameDropReason ConvertReservationFailureToFrameDropReason(ReserveResult result) {
  switch (result) {
    case ReserveResult::kSucceeded:
      return VideoCaptureFrameDropReason::kNone;
    case ReserveResult::kMaxBufferCountExceeded:
      return VideoCaptureFrameDropReason::kBufferPoolMaxBufferCountExceeded;
    case ReserveResult::kAllocationFailed:
      return VideoCaptureFrameDropReason::kBufferPoolBufferAllocationFailed;
  }
  return VideoCaptureFrameDropReason::kNone;
}

}  // namespace streamcore
