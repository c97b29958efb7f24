// Copyright Orvo Studio authors.
#include "streamcore/capture/video/fake_video_capture_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/video/blob_utils.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/jpeg_codec.h"

namespace streamcore {

namespace {

// A beep every half second lets audio-video sync be checked by ear; the
// fake audio input that would play it does not exist here, so the timing
// is kept and nothing sounds.
constexpr base::TimeDelta kBeepInterval = base::Milliseconds(500);
constexpr int kJpegQuality = 75;

gfx::ColorSpace ColorSpaceForFakeFormat(media::VideoPixelFormat format) {
  switch (format) {
    case media::PIXEL_FORMAT_I420:
    case media::PIXEL_FORMAT_NV12:
    case media::PIXEL_FORMAT_Y16:
      return gfx::ColorSpace::CreateREC601();
    default:
      return gfx::ColorSpace();
  }
}

PacmanFramePainter::Format PainterFormatFor(media::VideoPixelFormat format) {
  switch (format) {
    case media::PIXEL_FORMAT_I420:
      return PacmanFramePainter::Format::kI420;
    case media::PIXEL_FORMAT_NV12:
      return PacmanFramePainter::Format::kNV12;
    case media::PIXEL_FORMAT_MJPEG:
      return PacmanFramePainter::Format::kN32;
    case media::PIXEL_FORMAT_Y16:
      return PacmanFramePainter::Format::kY16;
    default:
      CHECK(false) << "a fake device is never built with "
                   << media::VideoPixelFormatToString(format);
      return PacmanFramePainter::Format::kI420;
  }
}

}  // namespace

class FakeVideoCaptureDevice::FrameDeliverer {
 public:
  FrameDeliverer(PacmanFramePainter::Format painter_format, const FakeDeviceState* state)
      : painter_(painter_format, state), state_(state) {}
  virtual ~FrameDeliverer() = default;

  void Initialize(float sdr_white_level, std::unique_ptr<Client> client) {
    sdr_white_level_ = sdr_white_level;
    client_ = std::move(client);
    client_->OnStarted();
  }
  void set_sdr_white_level(float level) { sdr_white_level_ = level; }
  virtual void PaintAndDeliverNextFrame(base::TimeDelta elapsed) = 0;

 protected:
  // The reference time of the frame being delivered, and its timestamp
  // since the first delivered frame.
  std::pair<base::TimeTicks, base::TimeDelta> FrameTimes() {
    const base::TimeTicks now = base::TimeTicks::Now();
    if (first_reference_time_.is_null())
      first_reference_time_ = now;
    return {now, now - first_reference_time_};
  }

  PacmanFramePainter painter_;
  const FakeDeviceState* const state_;
  float sdr_white_level_ = 203.0f;
  std::unique_ptr<Client> client_;
  base::TimeTicks first_reference_time_;
};

namespace {

class OwnBufferFrameDeliverer : public FakeVideoCaptureDevice::FrameDeliverer {
 public:
  using FrameDeliverer::FrameDeliverer;

  void PaintAndDeliverNextFrame(base::TimeDelta elapsed) override {
    if (!client_)
      return;
    const VideoCaptureFormat& format = state_->format;
    buffer_.assign(VideoCaptureFrameAllocationSize(format.pixel_format, format.frame_size), 0);
    painter_.PaintFrame(elapsed, buffer_.data());
    const auto [reference_time, timestamp] = FrameTimes();
    client_->OnIncomingCapturedData(buffer_.data(), static_cast<int>(buffer_.size()), format,
                                    ColorSpaceForFakeFormat(format.pixel_format), sdr_white_level_,
                                    0, false, reference_time, timestamp, 0, nullptr);
  }

 private:
  std::vector<uint8_t> buffer_;
};

class ClientBufferFrameDeliverer : public FakeVideoCaptureDevice::FrameDeliverer {
 public:
  using FrameDeliverer::FrameDeliverer;

  void PaintAndDeliverNextFrame(base::TimeDelta elapsed) override {
    if (!client_)
      return;
    const VideoCaptureFormat& format = state_->format;
    VideoCaptureDevice::Client::Buffer buffer;
    const ReserveResult result = client_->ReserveOutputBuffer(
        format.frame_size, format.pixel_format, 0, &buffer, VideoCaptureBufferType::kSharedMemory);
    if (result != ReserveResult::kSucceeded) {
      client_->OnFrameDropped(ConvertReservationFailureToFrameDropReason(result), nullptr);
      return;
    }
    {
      auto access = buffer.GetHandleForInProcessAccess();
      if (!access->data())
        return;
      std::memset(access->data(), 0, access->mapped_size());
      painter_.PaintFrame(elapsed, access->data());
    }
    const auto [reference_time, timestamp] = FrameTimes();
    client_->OnIncomingCapturedBuffer(std::move(buffer), format, reference_time, timestamp,
                                      nullptr);
  }
};

class JpegEncodingFrameDeliverer : public FakeVideoCaptureDevice::FrameDeliverer {
 public:
  using FrameDeliverer::FrameDeliverer;

  void PaintAndDeliverNextFrame(base::TimeDelta elapsed) override {
    if (!client_)
      return;
    const VideoCaptureFormat& format = state_->format;
    // No need to clear: the painter's background covers every pixel.
    picture_.resize(VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_ARGB, format.frame_size));
    if (picture_.empty())
      return;
    painter_.PaintFrame(elapsed, picture_.data());
    auto jpeg = EncodeBgraAsJpeg(picture_.data(), format.frame_size, 4 * format.frame_size.width(),
                                 kJpegQuality);
    if (!jpeg)
      return;
    const auto [reference_time, timestamp] = FrameTimes();
    client_->OnIncomingCapturedData(jpeg->data(), static_cast<int>(jpeg->size()), format,
                                    gfx::ColorSpace::CreateJpeg(), sdr_white_level_, 0, false,
                                    reference_time, timestamp, 0, nullptr);
  }

 private:
  std::vector<uint8_t> picture_;
};

}  // namespace

FakeVideoCaptureDevice::FakeVideoCaptureDevice(std::vector<VideoCaptureFormat> supported_formats,
                                               DeliveryMode delivery_mode,
                                               FakePhotoDeviceConfig photo_config)
    : supported_formats_(std::move(supported_formats)),
      delivery_mode_(delivery_mode),
      photo_config_(photo_config) {
  CHECK(!supported_formats_.empty());
  state_.format.frame_rate = supported_formats_.front().frame_rate;
  state_.format.pixel_format = supported_formats_.front().pixel_format;
}

FakeVideoCaptureDevice::~FakeVideoCaptureDevice() = default;

// static
VideoCaptureFormat FakeVideoCaptureDevice::ChooseFormat(
    const std::vector<VideoCaptureFormat>& formats,
    const VideoCaptureFormat& requested) {
  const VideoCaptureFormat* best = nullptr;
  for (const auto& format : formats) {
    if (format.frame_size.width() < requested.frame_size.width())
      continue;
    if (!best) {
      best = &format;
      continue;
    }
    const int width_gap = format.frame_size.width() - requested.frame_size.width();
    const int best_gap = best->frame_size.width() - requested.frame_size.width();
    if (width_gap < best_gap ||
        (width_gap == best_gap && std::fabs(format.frame_rate - requested.frame_rate) <
                                      std::fabs(best->frame_rate - requested.frame_rate))) {
      best = &format;
    }
  }
  return best ? *best : formats.front();
}

void FakeVideoCaptureDevice::AllocateAndStart(const VideoCaptureParams& params,
                                              std::unique_ptr<Client> client) {
  const VideoCaptureFormat chosen = ChooseFormat(supported_formats_, params.requested_format);
  beep_time_ = base::TimeDelta();
  elapsed_time_ = base::TimeDelta();

  // MJPEG and depth frames are painted into own memory whatever was asked.
  DeliveryMode mode = delivery_mode_;
  if (mode == DeliveryMode::kClientBuffers && (chosen.pixel_format == media::PIXEL_FORMAT_MJPEG ||
                                               chosen.pixel_format == media::PIXEL_FORMAT_Y16)) {
    mode = DeliveryMode::kOwnBuffers;
  }
  const PacmanFramePainter::Format painter_format = PainterFormatFor(chosen.pixel_format);
  deliverer_.reset();
  if (mode == DeliveryMode::kOwnBuffers && chosen.pixel_format == media::PIXEL_FORMAT_MJPEG)
    deliverer_ = std::make_unique<JpegEncodingFrameDeliverer>(painter_format, &state_);
  else if (mode == DeliveryMode::kOwnBuffers)
    deliverer_ = std::make_unique<OwnBufferFrameDeliverer>(painter_format, &state_);
  else
    deliverer_ = std::make_unique<ClientBufferFrameDeliverer>(painter_format, &state_);

  state_.format.frame_size = chosen.frame_size;

  auto setup = client->BeginSetupChain();
  FormatChainStep requested;
  requested.kind = FormatChainStepKind::kRequested;
  requested.component = FormatChainComponent::kProducerParams;
  requested.format.pixel_format = params.requested_format.pixel_format;
  requested.format.frame_size = params.requested_format.frame_size;
  requested.format.frame_rate = params.requested_format.frame_rate;
  requested.format.color_space = params.color_space;
  requested.provenance = FormatChainProvenance::kConfigured;
  setup->AddStep(std::move(requested));
  setup->Commit();
  setup.reset();

  deliverer_->Initialize(params.sdr_white_level, std::move(client));
  ++current_start_number_;
  BeepAndScheduleNextCapture(base::TimeTicks::Now());
}

void FakeVideoCaptureDevice::UpdateSDRWhiteLevel(float level) {
  if (deliverer_)
    deliverer_->set_sdr_white_level(level);
}

void FakeVideoCaptureDevice::StopAndDeAllocate() {
  weak_factory_.InvalidateWeakPtrs();
  deliverer_.reset();
}

void FakeVideoCaptureDevice::GetPhotoState(
    base::OnceCallback<void(mojom::PhotoStatePtr)> callback) {
  if (photo_config_.fail_get_photo_state)
    return;
  auto state = mojom::CreateEmptyPhotoState();
  state->supported_exposure_modes = {mojom::MeteringMode::kManual,
                                     mojom::MeteringMode::kContinuous};
  state->current_exposure_mode = state_.exposure_mode;
  *state->exposure_time = {100, 10, state_.exposure_time, 5};
  *state->iso = {100, 100, 100, 0};
  state->supported_focus_modes = {mojom::MeteringMode::kManual, mojom::MeteringMode::kContinuous};
  state->current_focus_mode = state_.focus_mode;
  *state->focus_distance = {100, 10, state_.focus_distance, 5};
  const auto& support = photo_config_.control_support;
  if (support.pan)
    *state->pan = {400, 100, state_.pan, 1};
  if (support.tilt)
    *state->tilt = {400, 100, state_.tilt, 1};
  if (support.zoom)
    *state->zoom = {400, 100, state_.zoom, 1};
  *state->height = {1080, 96, static_cast<double>(state_.format.frame_size.height()), 1};
  *state->width = {1920, 96, static_cast<double>(state_.format.frame_size.width()), 1};
  state->supported_background_blur_modes =
      std::vector{mojom::BackgroundBlurMode::kOff, mojom::BackgroundBlurMode::kBlur};
  state->background_blur_mode =
      state_.background_blur ? mojom::BackgroundBlurMode::kBlur : mojom::BackgroundBlurMode::kOff;
  std::move(callback).Run(std::move(state));
}

void FakeVideoCaptureDevice::SetPhotoOptions(mojom::PhotoSettingsPtr settings,
                                             base::OnceCallback<void(bool)> callback) {
  if (photo_config_.fail_set_photo_options)
    return;
  if (settings->has_pan)
    state_.pan = std::clamp(settings->pan, 100.0, 400.0);
  if (settings->has_tilt)
    state_.tilt = std::clamp(settings->tilt, 100.0, 400.0);
  if (settings->has_zoom)
    state_.zoom = std::clamp(settings->zoom, 100.0, 400.0);
  if (settings->has_exposure_time)
    state_.exposure_time = std::clamp(settings->exposure_time, 10.0, 100.0);
  if (settings->has_focus_distance)
    state_.focus_distance = std::clamp(settings->focus_distance, 10.0, 100.0);
  if (settings->has_background_blur_mode) {
    if (settings->background_blur_mode == mojom::BackgroundBlurMode::kOff)
      state_.background_blur = false;
    else if (settings->background_blur_mode == mojom::BackgroundBlurMode::kBlur)
      state_.background_blur = true;
  }
  std::move(callback).Run(true);
}

void FakeVideoCaptureDevice::TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback) {
  if (photo_config_.fail_take_photo)
    return;
  const gfx::Size size = state_.format.frame_size;
  std::vector<uint8_t> pixels(
      VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_ARGB, size), 0);
  const PacmanFramePainter painter(PacmanFramePainter::Format::kN32, &state_);
  painter.PaintFrame(elapsed_time_, pixels.data());
  auto blob = std::make_unique<mojom::Blob>();
  blob->mime_type = "image/png";
  blob->data = EncodeBgraAsPng(pixels.data(), size, size.width() * 4).value_or(std::vector<uint8_t>());
  base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE, base::BindOnce(std::move(callback), std::move(blob)));
}

void FakeVideoCaptureDevice::BeepAndScheduleNextCapture(base::TimeTicks expected_execution_time) {
  const base::TimeDelta interval =
      base::Microseconds(static_cast<int64_t>(1'000'000.0 / state_.format.frame_rate));
  beep_time_ += interval;
  elapsed_time_ += interval;
  if (beep_time_ >= kBeepInterval)
    beep_time_ -= kBeepInterval;

  const base::TimeTicks now = base::TimeTicks::Now();
  const base::TimeTicks next = std::max(now, expected_execution_time + interval);
  base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
      FROM_HERE,
      base::BindOnce(&FakeVideoCaptureDevice::OnNextFrameDue, weak_factory_.GetWeakPtr(), next,
                     current_start_number_),
      next - now);
}

void FakeVideoCaptureDevice::OnNextFrameDue(base::TimeTicks expected_execution_time,
                                            int start_number) {
  if (start_number != current_start_number_)
    return;
  deliverer_->PaintAndDeliverNextFrame(elapsed_time_);
  BeepAndScheduleNextCapture(expected_execution_time);
}

}  // namespace streamcore
