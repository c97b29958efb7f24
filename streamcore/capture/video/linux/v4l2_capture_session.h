// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_CAPTURE_SESSION_H_
#define STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_CAPTURE_SESSION_H_

// Captures from one V4L2 camera node: lists its raw formats, picks the one
// that fits a request, streams through mmap buffers and hands each filled
// buffer to a device client. Restarts the stream when frames stop after
// having flowed (five checks a second apart without a frame).
//
// Guarantees: only formats the device client can convert are listed or
// chosen; a buffer the driver flags as bad, or shorter than the format, is
// a dropped frame, never a read past the mapping. EACCES on open reports
// MacSystemPermissionDenied (153), EBUSY ResourceInUseByOtherApp (154).
// A photo is a JPEG of the next good frame.
// The path is one the service enumerated, never a stored id.
// Threading: one thread (the device's), with an IO message pump: frames are
// read when the node is readable.
// Ownership: borrows `io`, which must outlive the session; owns the client
// while capturing.

#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "base/timer/timer.h"
#include "streamcore/capture/video/linux/v4l2_device_io.h"
#include "streamcore/capture/video/photo_types.h"
#include "streamcore/capture/video/video_capture_device.h"

namespace streamcore {

class V4l2CaptureSession {
 public:
  static constexpr base::TimeDelta kStallCheckPeriod = base::Seconds(1);
  // Checks in a row without a frame that count as a stall.
  static constexpr int kStallCheckLimit = 5;

  V4l2CaptureSession(V4l2DeviceIo* io, std::string device_path);
  V4l2CaptureSession(const V4l2CaptureSession&) = delete;
  V4l2CaptureSession& operator=(const V4l2CaptureSession&) = delete;
  ~V4l2CaptureSession();

  // The device's formats the client can take, as the device lists them;
  // empty when it cannot be opened.
  std::vector<VideoCaptureFormat> GetSupportedFormats();

  // Of `formats`, the one of exactly the requested size that matches the
  // requested pixel format, then supports the rate, then comes first in the
  // pixel-format preference (the later of equals).
  static std::optional<VideoCaptureFormat> FindBestCaptureFormat(
      const std::vector<VideoCaptureFormat>& formats,
      const VideoCaptureFormat& requested);

  void Start(const VideoCaptureParams& params, std::unique_ptr<VideoCaptureDevice::Client> client);
  void Stop();
  // Answers with a JPEG of the next good frame, as a task of its own; never
  // answers when no frame comes (the request goes with the session).
  void TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback);
  // Dequeues one filled buffer, delivers it and queues it again.
  void OnDeviceReadable();

  bool is_streaming() const { return streaming_; }
  const VideoCaptureFormat& capture_format() const { return capture_format_; }

 private:
  struct MappedBuffer {
    void* address = nullptr;
    size_t length = 0;
  };

  // Opens and configures the node and starts streaming; an error value on
  // failure, with everything released.
  VideoCaptureError StartStreaming();
  void StopStreaming();
  void DoStallCheck(int count);
  void ReportError(VideoCaptureError error, const std::string& reason);

  V4l2DeviceIo* const io_;
  const std::string device_path_;
  VideoCaptureParams params_;
  std::unique_ptr<VideoCaptureDevice::Client> client_;
  int fd_ = -1;
  bool streaming_ = false;
  VideoCaptureFormat capture_format_;
  uint32_t capture_fourcc_ = 0;
  std::vector<MappedBuffer> buffers_;
  bool captured_first_frame_ = false;
  bool captured_frame_since_last_check_ = false;
  base::TimeTicks first_frame_time_;
  base::OneShotTimer stall_timer_;
  std::unique_ptr<base::FileDescriptorWatcher::Controller> watcher_;
  std::vector<base::OnceCallback<void(mojom::BlobPtr)>> pending_photos_;
};

// The pixel format a V4L2 FourCC carries; unknown for those the device
// client cannot convert.
media::VideoPixelFormat V4l2FourccToPixelFormat(uint32_t fourcc);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_CAPTURE_SESSION_H_
