// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_ERROR_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_ERROR_H_

// The capture error codes, 0 (none) to 155. The numbers are logged and
// reported to the camera layer: never renumber. Only the codes capture on
// this system raises are named here; every code has a name in ToString().

#include <cstdint>
#include <string>

namespace streamcore {

enum class VideoCaptureError : int32_t {
  kNone = 0,
  kV4L2FailedToOpenV4L2DeviceDriverFile = 6,
  kV4L2ThisIsNotAV4L2VideoCaptureDevice = 7,
  kV4L2FailedToFindASupportedCameraFormat = 8,
  kV4L2FailedToSetVideoCaptureFormat = 9,
  kV4L2UnsupportedPixelFormat = 10,
  kV4L2FailedToSetCameraFramerate = 11,
  kV4L2ErrorRequestingMmapBuffers = 12,
  kV4L2AllocateBufferFailed = 13,
  kV4L2VidiocStreamonFailed = 14,
  kV4L2VidiocStreamoffFailed = 15,
  kV4L2FailedToVidiocReqbufsWithCount0 = 16,
  kV4L2PollFailed = 17,
  kV4L2MultipleContinuousTimeoutsWhileReadPolling = 18,
  kV4L2FailedToDequeueCaptureBuffer = 19,
  kV4L2FailedToEnqueueCaptureBuffer = 20,
  kDesktopCaptureDeviceWebrtcDesktopCapturerHasFailed = 23,
  kFileVideoCaptureDeviceCouldNotOpenVideoFile = 24,
  kErrorFakeDeviceIntentionallyEmittingErrorEvent = 26,
  kDeviceClientTooManyFramesDroppedY16 = 28,
  kIntentionalErrorRaisedByUnitTest = 35,
  kMacCouldNotStartCaptureDevice = 103,
  kVideoCaptureDeviceAlreadyReleased = 140,
  kVideoCaptureSystemDeviceIdNotFound = 141,
  kMacSystemPermissionDenied = 153,
  kResourceInUseByOtherApp = 154,
  kFailedToCreateDesktopCaptureDevice = 155,
  kMaxValue = 155,
};

// The code's name ("ResourceInUseByOtherApp"); "Unknown" above 155.
std::string ToString(VideoCaptureError error);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_ERROR_H_
