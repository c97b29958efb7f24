// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_linux.h"

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/default_tick_clock.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/virtual_camera_frame_transport.h"

namespace streamcore {

namespace {

constexpr base::TimeDelta kStartRetryDelay = base::Milliseconds(50);
constexpr base::TimeDelta kConnectionTimeout = base::Seconds(5);

}  // namespace

VirtualCameraLinux::VirtualCameraLinux(Options options, base::FilePath socket_path,
                                       const base::TickClock* clock)
    : VirtualCamera(std::move(options)),
      clock_(clock ? clock : base::DefaultTickClock::GetInstance()) {
  const gfx::Size size = format_.size;
  if (size.width() < 1 || size.height() < 1 || ((size.width() | size.height()) & 3) != 0) {
    LOG(ERROR) << "Invalid virtual camera frame size " << size.width() << "x" << size.height()
               << "; dimensions must be positive multiples of four.";
    if (on_error_)
      std::move(on_error_).Run(Error::kInvalidFrameSize);
    return;
  }
  transport_ = std::make_unique<VirtualCameraFrameTransport>(std::move(socket_path), clock_);
  EnsureStarted();
}

VirtualCameraLinux::~VirtualCameraLinux() {
  failed_ = true;
  if (streaming_) {
    streaming_ = false;
    if (on_stopped_)
      std::move(on_stopped_).Run();
  }
}

bool VirtualCameraLinux::EnsureStarted() {
  if (streaming_ || failed_)
    return true;
  if (!transport_) {
    HandlePermanentFailure(Error::kInternalError);
    return false;
  }
  const VirtualCameraFrameTransport::Status status = transport_->status();
  if (status == VirtualCameraFrameTransport::Status::kReady) {
    unavailable_since_.reset();
    StartStreaming();
    return true;
  }
  if (status == VirtualCameraFrameTransport::Status::kIncompatible) {
    HandlePermanentFailure(Error::kIncompatibleExtension);
    return false;
  }
  HandleTransportUnavailable();
  ScheduleStartRetry();
  return false;
}

void VirtualCameraLinux::StartStreaming() {
  streaming_ = true;
  if (!started_notified_) {
    started_notified_ = true;
    if (on_started_)
      std::move(on_started_).Run();
  }
}

void VirtualCameraLinux::HandlePermanentFailure(Error error) {
  if (failed_)
    return;
  failed_ = true;
  streaming_ = false;
  if (on_error_)
    std::move(on_error_).Run(error);
}

void VirtualCameraLinux::HandleTransportUnavailable() {
  const base::TimeTicks now = clock_->NowTicks();
  if (!unavailable_since_) {
    unavailable_since_ = now;
    return;
  }
  if (now - *unavailable_since_ >= kConnectionTimeout)
    HandlePermanentFailure(Error::kConnectionFailed);
}

void VirtualCameraLinux::ScheduleStartRetry() {
  if (retry_pending_ || failed_)
    return;
  retry_pending_ = true;
  base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
      FROM_HERE,
      base::BindOnce(
          [](base::WeakPtr<VirtualCameraLinux> self) {
            if (!self)
              return;
            self->retry_pending_ = false;
            self->EnsureStarted();
          },
          weak_factory_.GetWeakPtr()),
      kStartRetryDelay);
}

void VirtualCameraLinux::OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) {
  if (failed_)
    return;
  if (!transport_) {
    failed_ = true;
    return;
  }
  if (!EnsureStarted() || failed_)
    return;
  scoped_refptr<media::VideoFrame> video = frame ? frame->as_videoframe() : nullptr;
  if (!video)
    return;
  const gfx::Size visible = video->visible_rect().size();
  if (visible != format_.size) {
    LOG(WARNING) << "Dropping a virtual camera frame of " << visible.width() << "x"
                 << visible.height() << "; the camera publishes " << format_.size.width() << "x"
                 << format_.size.height() << ".";
    return;
  }
  VirtualCameraNV12Frame nv12;
  nv12.width = visible.width();
  nv12.height = visible.height();
  nv12.luma = video->visible_data(media::VideoFrame::kYPlane);
  nv12.luma_stride = static_cast<size_t>(video->stride(media::VideoFrame::kYPlane));
  if (video->format() == media::PIXEL_FORMAT_NV12) {
    nv12.chroma = video->visible_data(media::VideoFrame::kUVPlane);
    nv12.chroma_stride = static_cast<size_t>(video->stride(media::VideoFrame::kUVPlane));
  } else if (video->format() == media::PIXEL_FORMAT_I420) {
    const int chroma_width = nv12.width / 2;
    const int chroma_height = nv12.height / 2;
    chroma_.resize(static_cast<size_t>(nv12.width) * static_cast<size_t>(chroma_height));
    const uint8_t* u = video->visible_data(media::VideoFrame::kUPlane);
    const uint8_t* v = video->visible_data(media::VideoFrame::kVPlane);
    const int u_stride = video->stride(media::VideoFrame::kUPlane);
    const int v_stride = video->stride(media::VideoFrame::kVPlane);
    for (int row = 0; row < chroma_height; ++row) {
      uint8_t* out = chroma_.data() + static_cast<size_t>(row) * nv12.width;
      for (int column = 0; column < chroma_width; ++column) {
        out[2 * column] = u[row * u_stride + column];
        out[2 * column + 1] = v[row * v_stride + column];
      }
    }
    nv12.chroma = chroma_.data();
    nv12.chroma_stride = static_cast<size_t>(nv12.width);
  } else {
    LOG(WARNING) << "Dropping a virtual camera frame of pixel format "
                 << static_cast<int>(video->format()) << ".";
    return;
  }
  switch (transport_->Publish(nv12, clock_->NowTicks(), format_.frame_rate)) {
    case VirtualCameraFrameTransport::PublishResult::kPublished:
      unavailable_since_.reset();
      break;
    case VirtualCameraFrameTransport::PublishResult::kFrameRejected:
      LOG(WARNING) << "The virtual camera device refused a frame.";
      break;
    case VirtualCameraFrameTransport::PublishResult::kTransportIncompatible:
      HandlePermanentFailure(Error::kIncompatibleExtension);
      break;
    case VirtualCameraFrameTransport::PublishResult::kTransportUnavailable:
      HandleTransportUnavailable();
      break;
  }
}

}  // namespace streamcore
