// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/linux/x11_desktop_capture_device.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <libyuv.h>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/waitable_event.h"
#include "modules/desktop_capture/desktop_capturer.h"
#include "streamcore/capture/desktop/desktop_capture_rules.h"
#include "streamcore/capture/video/format_chain_step.h"
#include "streamcore/capture/video/video_capture_buffer_handle.h"

namespace streamcore {

// Everything that touches X or the client; lives on the capture thread.
class X11DesktopCaptureDevice::Core final : public webrtc::DesktopCapturer::Callback {
 public:
  Core(const DesktopMediaID& source, const DesktopCaptureOptions& options)
      : source_(source), options_(options) {}
  ~Core() override = default;

  void Start(const VideoCaptureParams& params, std::unique_ptr<Client> client) {
    client_ = std::move(client);
    params_ = params;
    const std::optional<base::TimeDelta> duration =
        FrameDurationForRate(params.requested_format.frame_rate);
    if (!duration) {
      client_->OnError(VideoCaptureError::kDesktopCaptureDeviceWebrtcDesktopCapturerHasFailed,
                       FROM_HERE,
                       "The requested frame rate " +
                           std::to_string(params.requested_format.frame_rate) +
                           " is not a positive number of frames per second.");
      return;
    }
    frame_duration_ = *duration;
    capturer_ = source_.type == DesktopMediaID::TYPE_WINDOW
                    ? webrtc::DesktopCapturer::CreateWindowCapturer(options_)
                    : webrtc::DesktopCapturer::CreateScreenCapturer(options_);
    if (!capturer_ || !capturer_->SelectSource(source_.id)) {
      capturer_.reset();
      ReportFailure();
      return;
    }
    capturer_->Start(this);
    client_->OnStarted();
    RecordRequestedFormat();
    CaptureNow();
  }

  void SetSdrWhiteLevel(float nits) { params_.sdr_white_level = nits; }

  void SetFrameRate(float frame_rate) {
    if (std::optional<base::TimeDelta> duration = FrameDurationForRate(frame_rate)) {
      params_.requested_format.frame_rate = frame_rate;
      frame_duration_ = *duration;
      if (client_) {
        RecordRequestedFormat();
      }
    }
  }

  void SetTopLeftCallback(base::RepeatingCallback<void(const webrtc::DesktopVector&)> callback) {
    top_left_callback_ = std::move(callback);
  }
  void SetScaleFactorCallback(base::RepeatingCallback<void(float)> callback) {
    scale_factor_callback_ = std::move(callback);
  }

  // webrtc::DesktopCapturer::Callback:
  void OnCaptureResult(webrtc::DesktopCapturer::Result result,
                       std::unique_ptr<webrtc::DesktopFrame> frame) override {
    using Result = webrtc::DesktopCapturer::Result;
    if (result == Result::ERROR_PERMANENT) {
      ReportFailure();
      return;
    }
    if (result == Result::ERROR_TEMPORARY) {
      ScheduleNextCapture();
      return;
    }
    Deliver(*frame);
    ScheduleNextCapture();
  }

 private:
  // What was asked for, so a format-chain reader sees the request next to
  // what the display produced.
  void RecordRequestedFormat() {
    std::unique_ptr<FormatChainSetupRecording> recording = client_->BeginSetupChain();
    if (!recording) {
      return;
    }
    FormatChainStep step;
    step.kind = FormatChainStepKind::kRequested;
    step.component = FormatChainComponent::kProducerParams;
    step.provenance = FormatChainProvenance::kConfigured;
    step.format = {params_.requested_format.pixel_format, params_.color_space,
                   params_.requested_format.frame_size, params_.requested_format.frame_rate, {}};
    recording->AddStep(std::move(step));
    recording->Commit();
  }

  void ReportFailure() {
    capturer_.reset();
    client_->OnError(VideoCaptureError::kDesktopCaptureDeviceWebrtcDesktopCapturerHasFailed,
                     FROM_HERE, "The desktop capturer has failed.");
  }

  void CaptureNow() {
    if (!client_ || !capturer_) {
      return;
    }
    capture_start_ = base::TimeTicks::Now();
    capturer_->CaptureFrame();
  }

  void ScheduleNextCapture() {
    const base::TimeDelta delay =
        NextCaptureDelay(base::TimeTicks::Now() - capture_start_, frame_duration_);
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostDelayedTask(
        FROM_HERE, base::BindOnce(&Core::CaptureNow, weak_factory_.GetWeakPtr()), delay);
  }

  void Deliver(const webrtc::DesktopFrame& frame) {
    const int width = frame.size().width();
    const int height = frame.size().height();
    switch (CheckDesktopFrameSize(width, height)) {
      case DesktopFrameSizeVerdict::kSkipTooSmall:
        VLOG(3) << "Skipping desktop frame, size too small: " << width << "," << height;
        return;
      case DesktopFrameSizeVerdict::kDropTooLarge:
        client_->OnFrameDropped(VideoCaptureFrameDropReason::kFrameByteSizeTooLargeToProcess,
                                client_->BeginFrameChain());
        return;
      case DesktopFrameSizeVerdict::kDeliver:
        break;
    }
    if (!last_top_left_ || !last_top_left_->equals(frame.top_left())) {
      last_top_left_ = frame.top_left();
      if (top_left_callback_) {
        top_left_callback_.Run(frame.top_left());
      }
    }
    if (!last_scale_factor_ || *last_scale_factor_ != frame.scale_factor()) {
      last_scale_factor_ = frame.scale_factor();
      if (scale_factor_callback_) {
        scale_factor_callback_.Run(frame.scale_factor());
      }
    }
    const VideoCaptureFormat format(gfx::Size(width, height),
                                    params_.requested_format.frame_rate,
                                    media::PIXEL_FORMAT_ARGB);
    const base::TimeTicks now = base::TimeTicks::Now();
    if (first_reference_time_.is_null()) {
      first_reference_time_ = now;
    }
    // The capturer hands out packed frames (stride = width x 4).
    CHECK_EQ(frame.stride(), width * webrtc::DesktopFrame::kBytesPerPixel);
    std::unique_ptr<FormatChainFrameRecording> recording = client_->BeginFrameChain();
    if (recording) {
      FormatChainStep step;
      step.kind = FormatChainStepKind::kProduced;
      step.component = FormatChainComponent::kDisplayBackend;
      step.provenance = FormatChainProvenance::kObserved;
      step.format = {format.pixel_format, options_.color_space(), format.frame_size,
                     format.frame_rate, {}};
      recording->AddStep(std::move(step));
    }
    if (params_.buffer_type == VideoCaptureBufferType::kGpuMemoryBuffer) {
      DeliverNv12(frame, format, now, std::move(recording));
      return;
    }
    client_->OnIncomingCapturedData(frame.data(), width * height * 4, format,
                                    options_.color_space(), params_.sdr_white_level,
                                    /*rotation_degrees=*/0, /*flip_vertically=*/false, now,
                                    now - first_reference_time_, /*frame_feedback_id=*/0,
                                    std::move(recording));
  }

  // Converts on this thread, straight into an NV12 memfd buffer of the
  // pool, so consumers get the frame as the encoders and the renderer take
  // it without a conversion of their own. NV12 needs even sides: an odd
  // last row or column is cropped.
  void DeliverNv12(const webrtc::DesktopFrame& frame,
                   const VideoCaptureFormat& captured,
                   base::TimeTicks now,
                   std::unique_ptr<FormatChainFrameRecording> recording) {
    const gfx::Size size(captured.frame_size.width() & ~1, captured.frame_size.height() & ~1);
    if (size.IsEmpty()) {
      client_->OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                              std::move(recording));
      return;
    }
    Client::Buffer buffer;
    const ReserveResult reserved =
        client_->ReserveOutputBuffer(size, media::PIXEL_FORMAT_NV12, /*frame_feedback_id=*/0,
                                     &buffer, VideoCaptureBufferType::kGpuMemoryBuffer);
    if (reserved != ReserveResult::kSucceeded) {
      client_->OnFrameDropped(ConvertReservationFailureToFrameDropReason(reserved),
                              std::move(recording));
      return;
    }
    std::unique_ptr<VideoCaptureBufferHandle> handle = buffer.GetHandleForInProcessAccess();
    uint8_t* y = handle ? handle->data() : nullptr;
    const int result =
        y ? libyuv::ARGBToNV12(frame.data(), frame.stride(), y, size.width(),
                               y + static_cast<size_t>(size.width()) * size.height(),
                               size.width(), size.width(), size.height())
          : -1;
    handle.reset();
    if (result != 0) {
      client_->OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientLibyuvConvertToI420Failed,
                              std::move(recording));
      return;
    }
    // libyuv's RGB to YUV is BT.601 in limited range.
    const gfx::ColorSpace nv12_space = gfx::ColorSpace::CreateREC601();
    const VideoCaptureFormat format(size, captured.frame_rate, media::PIXEL_FORMAT_NV12);
    if (recording) {
      FormatChainStep step;
      step.kind = FormatChainStepKind::kConverted;
      step.component = FormatChainComponent::kDisplayBackend;
      step.provenance = FormatChainProvenance::kObserved;
      step.format = {format.pixel_format, nv12_space, size, format.frame_rate, {}};
      recording->AddStep(std::move(step));
    }
    client_->OnIncomingCapturedBufferExt(std::move(buffer), format, nv12_space,
                                         params_.sdr_white_level, now, now - first_reference_time_,
                                         gfx::Rect(size), std::move(recording));
  }

  const DesktopMediaID source_;
  const DesktopCaptureOptions options_;
  std::unique_ptr<webrtc::DesktopCapturer> capturer_;
  std::unique_ptr<Client> client_;
  VideoCaptureParams params_;
  base::TimeDelta frame_duration_;
  base::TimeTicks capture_start_;
  base::TimeTicks first_reference_time_;
  std::optional<webrtc::DesktopVector> last_top_left_;
  std::optional<float> last_scale_factor_;
  base::RepeatingCallback<void(const webrtc::DesktopVector&)> top_left_callback_;
  base::RepeatingCallback<void(float)> scale_factor_callback_;
  base::WeakPtrFactory<Core> weak_factory_{this};
};

// static
std::unique_ptr<X11DesktopCaptureDevice> X11DesktopCaptureDevice::Create(
    const DesktopMediaID& source,
    const DesktopCaptureOptions& options) {
  if (source.type != DesktopMediaID::TYPE_SCREEN && source.type != DesktopMediaID::TYPE_WINDOW) {
    return nullptr;
  }
  return std::unique_ptr<X11DesktopCaptureDevice>(new X11DesktopCaptureDevice(source, options));
}

X11DesktopCaptureDevice::X11DesktopCaptureDevice(const DesktopMediaID& source,
                                                 const DesktopCaptureOptions& options)
    : thread_("X11DesktopCapture"), core_(std::make_unique<Core>(source, options)) {
  CHECK(thread_.Start());
}

X11DesktopCaptureDevice::~X11DesktopCaptureDevice() {
  StopAndDeAllocate();
}

void X11DesktopCaptureDevice::AllocateAndStart(const VideoCaptureParams& params,
                                               std::unique_ptr<Client> client) {
  CHECK(core_);
  thread_.task_runner()->PostTask(FROM_HERE, base::BindOnce(&Core::Start,
                                                            base::Unretained(core_.get()),
                                                            params, std::move(client)));
}

void X11DesktopCaptureDevice::UpdateSDRWhiteLevel(float nits) {
  if (core_) {
    thread_.task_runner()->PostTask(
        FROM_HERE, base::BindOnce(&Core::SetSdrWhiteLevel, base::Unretained(core_.get()), nits));
  }
}

void X11DesktopCaptureDevice::UpdateFrameRate(float frame_rate) {
  if (!FrameDurationForRate(frame_rate)) {
    LOG(WARNING) << "Desktop capture ignores the frame rate " << frame_rate;
    return;
  }
  if (core_) {
    thread_.task_runner()->PostTask(
        FROM_HERE,
        base::BindOnce(&Core::SetFrameRate, base::Unretained(core_.get()), frame_rate));
  }
}

void X11DesktopCaptureDevice::SetTopLeftChangedCallback(
    base::RepeatingCallback<void(const webrtc::DesktopVector&)> callback) {
  if (core_) {
    thread_.task_runner()->PostTask(FROM_HERE,
                                    base::BindOnce(&Core::SetTopLeftCallback,
                                                   base::Unretained(core_.get()),
                                                   std::move(callback)));
  }
}

void X11DesktopCaptureDevice::SetScaleFactorChangedCallback(
    base::RepeatingCallback<void(float)> callback) {
  if (core_) {
    thread_.task_runner()->PostTask(FROM_HERE,
                                    base::BindOnce(&Core::SetScaleFactorCallback,
                                                   base::Unretained(core_.get()),
                                                   std::move(callback)));
  }
}

void X11DesktopCaptureDevice::StopAndDeAllocate() {
  if (!core_) {
    return;
  }
  // The core, its capturer (and X connection) and the client go away on the
  // capture thread; its weak pointers then drop any capture still queued.
  thread_.task_runner()->PostTask(
      FROM_HERE, base::BindOnce([](std::unique_ptr<Core> core) { core.reset(); },
                                std::move(core_)));
  thread_.Stop();
}

DesktopCaptureDevice::LiveUpdateCaps X11DesktopCaptureDevice::live_update_caps() const {
  return LiveUpdateCaps{.cursor = false, .frame_rate = true, .sdr_white_level = true};
}

}  // namespace streamcore
