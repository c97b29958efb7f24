// Copyright Orvo Studio authors.
#include "streamcore/capture/video/linux/v4l2_capture_session.h"

#include <errno.h>
#include <linux/videodev2.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "base/functional/bind.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/video/blob_utils.h"
#include "streamcore/capture/video/capture_frame_layout.h"

namespace streamcore {

namespace {

// Enough for the driver to fill one while we convert another.
constexpr uint32_t kBufferCount = 4;
// Frame-rate ranges are compared with this tolerance, as constraints are.
constexpr float kRateTolerance = 0.001f;

template <typename T>
T Zeroed() {
  T value;
  std::memset(&value, 0, sizeof(value));
  return value;
}

VideoCaptureError OpenError(int error) {
  switch (error) {
    case -EACCES:
    case -EPERM:
      return VideoCaptureError::kMacSystemPermissionDenied;
    case -EBUSY:
      return VideoCaptureError::kResourceInUseByOtherApp;
    default:
      return VideoCaptureError::kV4L2FailedToOpenV4L2DeviceDriverFile;
  }
}

// A busy device says so on open, or only when asked to stream.
VideoCaptureError ErrorOr(int error, VideoCaptureError otherwise) {
  return error == -EBUSY ? VideoCaptureError::kResourceInUseByOtherApp : otherwise;
}

}  // namespace

media::VideoPixelFormat V4l2FourccToPixelFormat(uint32_t fourcc) {
  switch (fourcc) {
    case V4L2_PIX_FMT_NV12:
      return media::PIXEL_FORMAT_NV12;
    case V4L2_PIX_FMT_YUV420:
      return media::PIXEL_FORMAT_I420;
    case V4L2_PIX_FMT_YVU420:
      return media::PIXEL_FORMAT_YV12;
    case V4L2_PIX_FMT_YUYV:
      return media::PIXEL_FORMAT_YUY2;
    case V4L2_PIX_FMT_UYVY:
      return media::PIXEL_FORMAT_UYVY;
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
      return media::PIXEL_FORMAT_MJPEG;
    // B, G, R in memory: what the client's packed 24-bit RGB conversion reads.
    case V4L2_PIX_FMT_BGR24:
      return media::PIXEL_FORMAT_RGB24;
    default:
      return media::PIXEL_FORMAT_UNKNOWN;
  }
}

V4l2CaptureSession::V4l2CaptureSession(V4l2DeviceIo* io, std::string device_path)
    : io_(io), device_path_(std::move(device_path)) {}

V4l2CaptureSession::~V4l2CaptureSession() {
  Stop();
}

std::vector<VideoCaptureFormat> V4l2CaptureSession::GetSupportedFormats() {
  std::vector<VideoCaptureFormat> formats;
  const int fd = fd_ >= 0 ? fd_ : io_->Open(device_path_);
  if (fd < 0)
    return formats;
  auto format = Zeroed<v4l2_fmtdesc>();
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  for (; io_->Ioctl(fd, VIDIOC_ENUM_FMT, &format) == 0; ++format.index) {
    const media::VideoPixelFormat pixel_format = V4l2FourccToPixelFormat(format.pixelformat);
    if (pixel_format == media::PIXEL_FORMAT_UNKNOWN)
      continue;
    auto size = Zeroed<v4l2_frmsizeenum>();
    size.pixel_format = format.pixelformat;
    for (; io_->Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
      if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
        break;
      auto interval = Zeroed<v4l2_frmivalenum>();
      interval.pixel_format = format.pixelformat;
      interval.width = size.discrete.width;
      interval.height = size.discrete.height;
      for (; io_->Ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE || interval.discrete.numerator == 0)
          break;
        const VideoCaptureFormat capture_format(
            gfx::Size(static_cast<int>(size.discrete.width),
                      static_cast<int>(size.discrete.height)),
            static_cast<float>(interval.discrete.denominator) / interval.discrete.numerator,
            pixel_format);
        if (capture_format.IsValid())
          formats.push_back(capture_format);
      }
    }
  }
  if (fd != fd_)
    io_->Close(fd);
  return formats;
}

// static
std::optional<VideoCaptureFormat> V4l2CaptureSession::FindBestCaptureFormat(
    const std::vector<VideoCaptureFormat>& formats,
    const VideoCaptureFormat& requested) {
  const VideoCaptureFormat* best = nullptr;
  auto matches = [&](const VideoCaptureFormat& f) {
    return requested.pixel_format != media::PIXEL_FORMAT_UNKNOWN &&
           f.pixel_format == requested.pixel_format;
  };
  auto supports_rate = [&](const VideoCaptureFormat& f) {
    return std::fabs(f.frame_rate - requested.frame_rate) <= kRateTolerance;
  };
  for (const auto& format : formats) {
    if (format.frame_size != requested.frame_size)
      continue;
    if (!best) {
      best = &format;
    } else if (matches(*best) != matches(format)) {
      best = matches(format) ? &format : best;
    } else if (supports_rate(*best) != supports_rate(format)) {
      best = supports_rate(format) ? &format : best;
    } else if (!VideoCaptureFormat::ComparePixelFormatPreference(best->pixel_format,
                                                                 format.pixel_format)) {
      best = &format;
    }
  }
  if (!best)
    return std::nullopt;
  return *best;
}

void V4l2CaptureSession::Start(const VideoCaptureParams& params,
                               std::unique_ptr<VideoCaptureDevice::Client> client) {
  Stop();
  params_ = params;
  client_ = std::move(client);
  const VideoCaptureError error = StartStreaming();
  if (error != VideoCaptureError::kNone) {
    ReportError(error, "Could not start capturing from " + device_path_);
    return;
  }
  client_->OnStarted();
}

void V4l2CaptureSession::Stop() {
  stall_timer_.Stop();
  StopStreaming();
  client_.reset();
}

VideoCaptureError V4l2CaptureSession::StartStreaming() {
  const int fd = io_->Open(device_path_);
  if (fd < 0)
    return OpenError(fd);
  fd_ = fd;

  auto caps = Zeroed<v4l2_capability>();
  if (io_->Ioctl(fd_, VIDIOC_QUERYCAP, &caps) != 0) {
    StopStreaming();
    return VideoCaptureError::kV4L2ThisIsNotAV4L2VideoCaptureDevice;
  }
  const uint32_t device_caps =
      (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
  if (!(device_caps & V4L2_CAP_VIDEO_CAPTURE) || !(device_caps & V4L2_CAP_STREAMING)) {
    StopStreaming();
    return VideoCaptureError::kV4L2ThisIsNotAV4L2VideoCaptureDevice;
  }

  const std::optional<VideoCaptureFormat> best =
      FindBestCaptureFormat(GetSupportedFormats(), params_.requested_format);
  if (!best) {
    StopStreaming();
    return VideoCaptureError::kV4L2FailedToFindASupportedCameraFormat;
  }
  uint32_t fourcc = 0;
  auto description = Zeroed<v4l2_fmtdesc>();
  description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  for (; io_->Ioctl(fd_, VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
    if (V4l2FourccToPixelFormat(description.pixelformat) == best->pixel_format) {
      fourcc = description.pixelformat;
      break;
    }
  }

  auto format = Zeroed<v4l2_format>();
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = static_cast<uint32_t>(best->frame_size.width());
  format.fmt.pix.height = static_cast<uint32_t>(best->frame_size.height());
  format.fmt.pix.pixelformat = fourcc;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  if (const int rv = io_->Ioctl(fd_, VIDIOC_S_FMT, &format);
      rv != 0 || format.fmt.pix.pixelformat != fourcc ||
      format.fmt.pix.width != static_cast<uint32_t>(best->frame_size.width()) ||
      format.fmt.pix.height != static_cast<uint32_t>(best->frame_size.height())) {
    StopStreaming();
    return ErrorOr(rv, VideoCaptureError::kV4L2FailedToSetVideoCaptureFormat);
  }

  auto parm = Zeroed<v4l2_streamparm>();
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe.numerator = 1000;
  parm.parm.capture.timeperframe.denominator =
      static_cast<uint32_t>(std::lround(best->frame_rate * 1000));
  if (io_->Ioctl(fd_, VIDIOC_S_PARM, &parm) != 0) {
    StopStreaming();
    return VideoCaptureError::kV4L2FailedToSetCameraFramerate;
  }

  auto request = Zeroed<v4l2_requestbuffers>();
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  request.count = kBufferCount;
  if (const int rv = io_->Ioctl(fd_, VIDIOC_REQBUFS, &request); rv != 0 || request.count == 0) {
    StopStreaming();
    return ErrorOr(rv, VideoCaptureError::kV4L2ErrorRequestingMmapBuffers);
  }
  for (uint32_t i = 0; i < request.count; ++i) {
    auto buffer = Zeroed<v4l2_buffer>();
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (io_->Ioctl(fd_, VIDIOC_QUERYBUF, &buffer) != 0) {
      StopStreaming();
      return VideoCaptureError::kV4L2AllocateBufferFailed;
    }
    void* address = io_->Map(fd_, buffer.length, buffer.m.offset);
    if (!address) {
      StopStreaming();
      return VideoCaptureError::kV4L2AllocateBufferFailed;
    }
    buffers_.push_back({address, buffer.length});
    if (io_->Ioctl(fd_, VIDIOC_QBUF, &buffer) != 0) {
      StopStreaming();
      return VideoCaptureError::kV4L2FailedToEnqueueCaptureBuffer;
    }
  }
  int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (const int rv = io_->Ioctl(fd_, VIDIOC_STREAMON, &type); rv != 0) {
    StopStreaming();
    return ErrorOr(rv, VideoCaptureError::kV4L2VidiocStreamonFailed);
  }
  streaming_ = true;
  watcher_ = io_->WatchReadable(
      fd_, base::BindRepeating(&V4l2CaptureSession::OnDeviceReadable, base::Unretained(this)));
  capture_format_ = *best;
  capture_fourcc_ = fourcc;
  captured_first_frame_ = false;
  captured_frame_since_last_check_ = false;
  DoStallCheck(0);
  return VideoCaptureError::kNone;
}

void V4l2CaptureSession::StopStreaming() {
  // No readiness callback may reach a closed descriptor.
  watcher_.reset();
  if (fd_ < 0)
    return;
  if (streaming_) {
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    io_->Ioctl(fd_, VIDIOC_STREAMOFF, &type);
  }
  for (const MappedBuffer& buffer : buffers_)
    io_->Unmap(buffer.address, buffer.length);
  buffers_.clear();
  auto release = Zeroed<v4l2_requestbuffers>();
  release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  release.memory = V4L2_MEMORY_MMAP;
  io_->Ioctl(fd_, VIDIOC_REQBUFS, &release);
  io_->Close(fd_);
  fd_ = -1;
  streaming_ = false;
}

void V4l2CaptureSession::OnDeviceReadable() {
  if (!streaming_ || !client_)
    return;
  auto buffer = Zeroed<v4l2_buffer>();
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  if (const int rv = io_->Ioctl(fd_, VIDIOC_DQBUF, &buffer); rv != 0) {
    if (rv != -EAGAIN)
      ReportError(VideoCaptureError::kV4L2FailedToDequeueCaptureBuffer, "VIDIOC_DQBUF failed");
    return;
  }
  captured_frame_since_last_check_ = true;
  const base::TimeTicks now = base::TimeTicks::Now();
  if (!captured_first_frame_) {
    captured_first_frame_ = true;
    first_frame_time_ = now;
  }
  // The driver's byte count is outside input: never trust it past the
  // mapping, nor below what the format needs.
  const size_t needed =
      VideoCaptureFrameAllocationSize(capture_format_.pixel_format, capture_format_.frame_size);
  if (buffer.flags & V4L2_BUF_FLAG_ERROR) {
    client_->OnFrameDropped(VideoCaptureFrameDropReason::kV4L2BufferErrorFlagWasSet, nullptr);
  } else if (buffer.index >= buffers_.size() || buffer.bytesused > buffers_[buffer.index].length ||
             buffer.bytesused < needed || buffer.bytesused == 0) {
    client_->OnFrameDropped(VideoCaptureFrameDropReason::kV4L2InvalidNumberOfBytesInBuffer,
                            nullptr);
  } else {
    const auto* frame = static_cast<const uint8_t*>(buffers_[buffer.index].address);
    if (!pending_photos_.empty()) {
      mojom::BlobPtr photo = BlobifyAsJpeg(frame, buffer.bytesused, capture_format_);
      for (auto& callback : std::exchange(pending_photos_, {})) {
        auto copy = photo ? std::make_unique<mojom::Blob>(*photo) : nullptr;
        base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
            FROM_HERE, base::BindOnce(std::move(callback), std::move(copy)));
      }
    }
    client_->OnIncomingCapturedData(frame, static_cast<int>(buffer.bytesused), capture_format_,
                                    gfx::ColorSpace(), 0, false, now, now - first_frame_time_);
  }
  if (buffer.index < buffers_.size() && io_->Ioctl(fd_, VIDIOC_QBUF, &buffer) != 0)
    ReportError(VideoCaptureError::kV4L2FailedToEnqueueCaptureBuffer, "VIDIOC_QBUF failed");
}

void V4l2CaptureSession::TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback) {
  pending_photos_.push_back(std::move(callback));
}

void V4l2CaptureSession::DoStallCheck(int count) {
  const int next = captured_frame_since_last_check_ ? 0 : captured_first_frame_ ? count + 1 : 0;
  captured_frame_since_last_check_ = false;
  if (next >= kStallCheckLimit) {
    // Cameras on a flaky USB link stop without telling; reopening is the
    // only way back.
    LOG(WARNING) << "Capture appears to have stalled, restarting.";
    if (client_)
      client_->OnLog("Capture appears to have stalled, restarting.");
    StopStreaming();
    const VideoCaptureError error = StartStreaming();
    if (error != VideoCaptureError::kNone)
      ReportError(error, "Could not restart capturing from " + device_path_);
    return;
  }
  stall_timer_.Start(
      FROM_HERE, kStallCheckPeriod,
      base::BindOnce(&V4l2CaptureSession::DoStallCheck, base::Unretained(this), next));
}

void V4l2CaptureSession::ReportError(VideoCaptureError error, const std::string& reason) {
  stall_timer_.Stop();
  StopStreaming();
  if (client_)
    client_->OnError(error, FROM_HERE, reason);
}

}  // namespace streamcore
