// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device_client.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/posix/safe_strerror.h"
#include "base/trace_event/trace_event.h"
#include "libyuv.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/libyuv_rotation.h"
#include "streamcore/capture/video/video_capture_buffer_pool_impl.h"

namespace streamcore {

namespace {

constexpr char kTraceCategory[] = "disabled-by-default-video_and_image_capture";

libyuv::RotationMode TranslateRotation(int rotation_degrees) {
  CHECK_EQ(0, rotation_degrees % 90)
      << " Rotation must be a multiple of 90, now: " << rotation_degrees;
  return RotationModeForDegrees(rotation_degrees);
}

bool SwapsSides(libyuv::RotationMode rotation) {
  return rotation == libyuv::kRotate90 || rotation == libyuv::kRotate270;
}

// How the conversion path reads a source format. Odd sizes are fine: the
// chroma of a subsampled format is laid out for the rounded-up size (which
// the length check covers) and only the even crop is read.
struct SourceCode {
  uint32_t fourcc;
  bool honours_flip;
};

// Formats the conversion path takes; anything else is the device's bug.
std::optional<SourceCode> ConversionSourceCode(media::VideoPixelFormat format) {
  switch (format) {
    case media::PIXEL_FORMAT_UNKNOWN:
      return SourceCode{static_cast<uint32_t>(libyuv::FOURCC_ANY), false};
    case media::PIXEL_FORMAT_YV12:
      return SourceCode{libyuv::FOURCC_YV12, false};
    case media::PIXEL_FORMAT_NV12:
      return SourceCode{libyuv::FOURCC_NV12, false};
    case media::PIXEL_FORMAT_NV21:
      return SourceCode{libyuv::FOURCC_NV21, false};
    case media::PIXEL_FORMAT_UYVY:
      return SourceCode{libyuv::FOURCC_UYVY, false};
    case media::PIXEL_FORMAT_YUY2:
      return SourceCode{libyuv::FOURCC_YUY2, false};
    case media::PIXEL_FORMAT_MJPEG:
      return SourceCode{libyuv::FOURCC_MJPG, false};
    case media::PIXEL_FORMAT_ABGR:
      return SourceCode{libyuv::FOURCC_ABGR, true};
    // Cameras offering packed 24-bit RGB (B, G, R in memory) exist; libyuv
    // converts them like any other format.
    case media::PIXEL_FORMAT_RGB24:
      return SourceCode{libyuv::FOURCC_24BG, true};
    default:
      return std::nullopt;
  }
}

bool IsRgbSource(media::VideoPixelFormat format) {
  return format == media::PIXEL_FORMAT_ABGR || format == media::PIXEL_FORMAT_RGB24;
}

struct I420Planes {
  uint8_t* y;
  uint8_t* u;
  uint8_t* v;
  int y_stride;
  int uv_stride;
};

I420Planes I420PlanesIn(uint8_t* data, const gfx::Size& size) {
  const size_t y_size = I420LumaPlaneSize(size);
  const size_t uv_size = I420ChromaPlaneSize(size);
  return {data, data + y_size, data + y_size + uv_size, size.width(), (size.width() + 1) / 2};
}

}  // namespace

struct VideoCaptureDeviceClient::DeliveryArgs {
  gfx::ColorSpace color_space;
  float sdr_white_level;
  libyuv::RotationMode rotation;
  int rotation_degrees;
  bool flip_vertically;
  base::TimeTicks reference_time;
  base::TimeDelta timestamp;
  int frame_feedback_id;
};

VideoCaptureDeviceClient::VideoCaptureDeviceClient(
    std::unique_ptr<VideoFrameReceiver> receiver,
    scoped_refptr<VideoCaptureBufferPool> buffer_pool)
    : receiver_(std::move(receiver)), buffer_pool_(std::move(buffer_pool)) {
  CHECK(receiver_) << "a device client needs a frame receiver";
  CHECK(buffer_pool_) << "a device client needs a buffer pool";
}

VideoCaptureDeviceClient::~VideoCaptureDeviceClient() {
  for (int id : buffer_ids_known_by_receiver_)
    receiver_->OnBufferRetired(id);
  receiver_->OnStopped();
  buffer_pool_ = nullptr;
}

void VideoCaptureDeviceClient::OnCaptureConfigurationChanged() {
  receiver_->OnCaptureConfigurationChanged();
}

std::unique_ptr<FormatChainFrameRecording> VideoCaptureDeviceClient::BeginFrameChain() {
  return receiver_->BeginFrameChain();
}

std::unique_ptr<FormatChainSetupRecording> VideoCaptureDeviceClient::BeginSetupChain() {
  return receiver_->BeginSetupChain();
}

void VideoCaptureDeviceClient::OnIncomingCapturedData(
    const uint8_t* data,
    int length,
    const VideoCaptureFormat& format,
    const gfx::ColorSpace& color_space,
    float sdr_white_level,
    int rotation_degrees,
    bool flip_vertically,
    base::TimeTicks reference_time,
    base::TimeDelta timestamp,
    int frame_feedback_id,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceClient::OnIncomingCapturedData");
  if (!recording)
    recording = receiver_->BeginFrameChain();

  if (format.pixel_format != last_captured_pixel_format_) {
    OnLog("Pixel format: " + media::VideoPixelFormatToString(format.pixel_format));
    last_captured_pixel_format_ = format.pixel_format;
  }
  const libyuv::RotationMode rotation = TranslateRotation(rotation_degrees);

  // What a camera sends is outside input: too few bytes for the format it
  // claims is a dropped frame, never a read past the end.
  const size_t needed = VideoCaptureFrameAllocationSize(format.pixel_format, format.frame_size);
  if (!format.IsValid() || !data || length <= 0 || static_cast<size_t>(length) < needed) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                   std::move(recording));
    return;
  }

  const DeliveryArgs args{color_space,     sdr_white_level, rotation,  rotation_degrees,
                          flip_vertically, reference_time,  timestamp, frame_feedback_id};
  switch (format.pixel_format) {
    case media::PIXEL_FORMAT_I420:
    case media::PIXEL_FORMAT_ARGB:
      DeliverDirect(data, format, args, std::move(recording));
      return;
    case media::PIXEL_FORMAT_Y16:
      DeliverY16AsArgb(data, length, format, args, std::move(recording));
      return;
    default:
      DeliverConverted(data, length, format, args, std::move(recording));
      return;
  }
}

void VideoCaptureDeviceClient::DeliverDirect(const uint8_t* data,
                                             const VideoCaptureFormat& format,
                                             const DeliveryArgs& args,
                                             std::unique_ptr<FormatChainFrameRecording> recording) {
  const int width = format.frame_size.width();
  const int height = format.frame_size.height();
  const bool is_i420 = format.pixel_format == media::PIXEL_FORMAT_I420;
  if (width == 0 || height == 0 || (is_i420 && (width % 2 || height % 2))) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                   std::move(recording));
    return;
  }
  const gfx::Size output_size =
      SwapsSides(args.rotation) ? gfx::Size(height, width) : gfx::Size(width, height);
  Buffer buffer;
  const ReserveResult reserved =
      ReserveOutputBuffer(output_size, format.pixel_format, args.frame_feedback_id, &buffer,
                          VideoCaptureBufferType::kSharedMemory);
  if (reserved != ReserveResult::kSucceeded) {
    OnFrameDropped(ConvertReservationFailureToFrameDropReason(reserved), std::move(recording));
    return;
  }
  auto handle = buffer.GetHandleForInProcessAccess();
  uint8_t* out = handle->data();
  int result = -1;
  if (out && is_i420) {
    const I420Planes src = I420PlanesIn(const_cast<uint8_t*>(data), format.frame_size);
    const I420Planes dst = I420PlanesIn(out, output_size);
    const int uv_height = height / 2;
    // A negative stride from the last row reads the planes upside down.
    const int sign = args.flip_vertically ? -1 : 1;
    const uint8_t* y = args.flip_vertically ? src.y + (height - 1) * src.y_stride : src.y;
    const uint8_t* u = args.flip_vertically ? src.u + (uv_height - 1) * src.uv_stride : src.u;
    const uint8_t* v = args.flip_vertically ? src.v + (uv_height - 1) * src.uv_stride : src.v;
    result = libyuv::I420Rotate(y, sign * src.y_stride, u, sign * src.uv_stride, v,
                                sign * src.uv_stride, dst.y, dst.y_stride, dst.u, dst.uv_stride,
                                dst.v, dst.uv_stride, width, height, args.rotation);
  } else if (out) {
    const int stride = 4 * width;
    const uint8_t* src = args.flip_vertically ? data + (height - 1) * stride : data;
    result = libyuv::ARGBRotate(src, args.flip_vertically ? -stride : stride, out,
                                4 * output_size.width(), width, height, args.rotation);
  }
  handle.reset();
  if (result != 0) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientLibyuvRotateFailed,
                   std::move(recording));
    return;
  }
  OnIncomingCapturedBufferExt(
      std::move(buffer), VideoCaptureFormat(output_size, format.frame_rate, format.pixel_format),
      args.color_space, args.sdr_white_level, args.reference_time, args.timestamp,
      gfx::Rect(output_size), std::move(recording));
}

void VideoCaptureDeviceClient::DeliverY16AsArgb(
    const uint8_t* data,
    int length,
    const VideoCaptureFormat& format,
    const DeliveryArgs& args,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  if (length % 2 != 0) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                   std::move(recording));
    return;
  }
  // Grey from the high byte of each little-endian sample, opaque.
  std::vector<uint8_t> argb(2 * static_cast<size_t>(length));
  for (size_t i = 0; i < static_cast<size_t>(length) / 2; ++i) {
    const uint8_t grey = data[2 * i + 1];
    argb[4 * i] = grey;
    argb[4 * i + 1] = grey;
    argb[4 * i + 2] = grey;
    argb[4 * i + 3] = 255;
  }
  FormatChainStep step;
  step.kind = FormatChainStepKind::kConverted;
  step.component = FormatChainComponent::kClientConversion;
  step.format = {media::PIXEL_FORMAT_ARGB, args.color_space, format.frame_size, format.frame_rate,
                 "from:PIXEL_FORMAT_Y16"};
  step.reasons = {FormatChainReason::kConvertedY16ToArgb};
  recording->AddStep(std::move(step));
  OnIncomingCapturedData(
      argb.data(), static_cast<int>(argb.size()),
      VideoCaptureFormat(format.frame_size, format.frame_rate, media::PIXEL_FORMAT_ARGB),
      args.color_space, args.sdr_white_level, args.rotation_degrees, args.flip_vertically,
      args.reference_time, args.timestamp, args.frame_feedback_id, std::move(recording));
}

void VideoCaptureDeviceClient::DeliverConverted(
    const uint8_t* data,
    int length,
    const VideoCaptureFormat& format,
    const DeliveryArgs& args,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  const std::optional<SourceCode> code = ConversionSourceCode(format.pixel_format);
  if (!code) {
    // A device may claim any numbered format (a deep-colour display's
    // half-float frames): what cannot be converted is dropped.
    OnLog("Unsupported pixel format: " + media::VideoPixelFormatToString(format.pixel_format));
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                   std::move(recording));
    return;
  }
  const int width = format.frame_size.width();
  const int height = format.frame_size.height();
  const gfx::Size crop_size(width & ~1, height & ~1);
  if (crop_size.IsEmpty()) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat,
                   std::move(recording));
    return;
  }
  const gfx::Size output_size =
      SwapsSides(args.rotation) ? gfx::Size(crop_size.height(), crop_size.width()) : crop_size;
  Buffer buffer;
  const ReserveResult reserved =
      ReserveOutputBuffer(output_size, media::PIXEL_FORMAT_I420, args.frame_feedback_id, &buffer,
                          VideoCaptureBufferType::kSharedMemory);
  if (reserved != ReserveResult::kSucceeded) {
    OnFrameDropped(ConvertReservationFailureToFrameDropReason(reserved), std::move(recording));
    return;
  }

  gfx::ColorSpace color_space = args.color_space;
  if (IsRgbSource(format.pixel_format)) {
    color_space = color_space.IsValid()
                      ? gfx::ColorSpace(color_space.GetPrimaryID(), color_space.GetTransferID(),
                                        gfx::ColorSpace::MatrixID::kSMPTE170M,
                                        gfx::ColorSpace::RangeID::kLimited)
                      : gfx::ColorSpace::CreateREC601();
  }

  auto handle = buffer.GetHandleForInProcessAccess();
  int result = -1;
  if (handle->data()) {
    const I420Planes dst = I420PlanesIn(handle->data(), output_size);
    const bool flip = code->honours_flip && args.flip_vertically;
    result = libyuv::ConvertToI420(data, static_cast<size_t>(length), dst.y, dst.y_stride, dst.u,
                                   dst.uv_stride, dst.v, dst.uv_stride, 0, 0, width,
                                   flip ? -height : height, crop_size.width(), crop_size.height(),
                                   args.rotation, code->fourcc);
  }
  handle.reset();
  if (result != 0) {
    OnFrameDropped(VideoCaptureFrameDropReason::kDeviceClientLibyuvConvertToI420Failed,
                   std::move(recording));
    return;
  }
  FormatChainStep step;
  step.kind = FormatChainStepKind::kConverted;
  step.component = FormatChainComponent::kClientConversion;
  step.format = {media::PIXEL_FORMAT_I420, color_space, output_size, format.frame_rate,
                 "from:" + media::VideoPixelFormatToString(format.pixel_format)};
  step.reasons = {FormatChainReason::kConvertedToI420};
  recording->AddStep(std::move(step));
  OnIncomingCapturedBufferExt(
      std::move(buffer),
      VideoCaptureFormat(output_size, format.frame_rate, media::PIXEL_FORMAT_I420), color_space,
      args.sdr_white_level, args.reference_time, args.timestamp, gfx::Rect(output_size),
      std::move(recording));
}

ReserveResult VideoCaptureDeviceClient::ReserveOutputBuffer(const gfx::Size& frame_size,
                                                            media::VideoPixelFormat format,
                                                            int frame_feedback_id,
                                                            Buffer* buffer,
                                                            VideoCaptureBufferType type) {
  CHECK_GT(frame_size.width(), 0);
  CHECK_GT(frame_size.height(), 0);
  int buffer_id = VideoCaptureBufferPool::kInvalidId;
  int buffer_id_to_drop = VideoCaptureBufferPool::kInvalidId;
  const ReserveResult result = buffer_pool_->ReserveForProducer(
      frame_size, format, std::nullopt, frame_feedback_id, &buffer_id, &buffer_id_to_drop, type);
  if (buffer_id_to_drop != VideoCaptureBufferPool::kInvalidId) {
    auto it = std::find(buffer_ids_known_by_receiver_.begin(), buffer_ids_known_by_receiver_.end(),
                        buffer_id_to_drop);
    if (it != buffer_ids_known_by_receiver_.end()) {
      buffer_ids_known_by_receiver_.erase(it);
      receiver_->OnBufferRetired(buffer_id_to_drop);
    }
  }
  if (result != ReserveResult::kSucceeded)
    return result;
  CHECK_NE(VideoCaptureBufferPool::kInvalidId, buffer_id);
  if (std::find(buffer_ids_known_by_receiver_.begin(), buffer_ids_known_by_receiver_.end(),
                buffer_id) == buffer_ids_known_by_receiver_.end()) {
    receiver_->OnNewBuffer(buffer_id, buffer_pool_->DuplicateAsUnsafeRegion(buffer_id));
    buffer_ids_known_by_receiver_.push_back(buffer_id);
  }
  *buffer = Buffer(buffer_id, frame_feedback_id, buffer_pool_,
                   std::make_unique<ScopedBufferPoolReservation>(buffer_pool_, buffer_id,
                                                                 BufferHolder::kProducer));
  return ReserveResult::kSucceeded;
}

void VideoCaptureDeviceClient::OnIncomingCapturedBuffer(
    Buffer buffer,
    const VideoCaptureFormat& format,
    base::TimeTicks reference_time,
    base::TimeDelta timestamp,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  OnIncomingCapturedBufferExt(std::move(buffer), format, gfx::ColorSpace(), 203.0f, reference_time,
                              timestamp, gfx::Rect(format.frame_size), std::move(recording));
}

void VideoCaptureDeviceClient::OnIncomingCapturedBufferExt(
    Buffer buffer,
    const VideoCaptureFormat& format,
    const gfx::ColorSpace& color_space,
    float sdr_white_level,
    base::TimeTicks reference_time,
    base::TimeDelta timestamp,
    const gfx::Rect& visible_rect,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceClient::OnIncomingCapturedBufferExt");
  if (!recording)
    recording = receiver_->BeginFrameChain();
  auto info = std::make_unique<VideoFrameInfo>();
  info->timestamp = timestamp;
  info->metadata.frame_rate = format.frame_rate;
  info->metadata.reference_time = reference_time;
  info->pixel_format = format.pixel_format;
  info->coded_size = format.frame_size;
  info->visible_rect = visible_rect;
  info->is_premapped = buffer.is_premapped;
  info->color_space = color_space;
  info->sdr_white_level = sdr_white_level;

  buffer_pool_->HoldForConsumers(buffer.id, 1);
  ReadyFrameInBuffer frame(buffer.id, buffer.frame_feedback_id,
                           std::make_unique<ScopedBufferPoolReservation>(buffer_pool_, buffer.id,
                                                                         BufferHolder::kConsumer),
                           std::move(info));
  frame.format_chain_recording = std::move(recording);
  receiver_->OnFrameReadyInBuffer(std::move(frame), {});
  // `buffer` goes here, giving back the producer's hold.
}

void VideoCaptureDeviceClient::OnError(VideoCaptureError error,
                                       const base::Location& from_here,
                                       const std::string& reason) {
  const int os_error = errno;
  OnLog("error@ " + from_here.ToString() + ", " + reason +
        ", OS message: " + base::safe_strerror(os_error));
  receiver_->OnError(error);
}

void VideoCaptureDeviceClient::OnFrameDropped(
    VideoCaptureFrameDropReason reason,
    std::unique_ptr<FormatChainFrameRecording> recording) {
  if (!recording)
    recording = receiver_->BeginFrameChain();
  recording->FinalizeDropped(reason);
  receiver_->OnFrameDropped(reason);
}

void VideoCaptureDeviceClient::OnLog(const std::string& message) {
  receiver_->OnLog(message);
}

double VideoCaptureDeviceClient::GetBufferPoolUtilization() const {
  return buffer_pool_->GetBufferPoolUtilization();
}

void VideoCaptureDeviceClient::OnStarted() {
  receiver_->OnStarted();
}

std::unique_ptr<VideoCaptureDeviceClient> CreateVideoCaptureDeviceClient(
    int32_t buffer_count,
    std::unique_ptr<VideoFrameReceiver> receiver) {
  return std::make_unique<VideoCaptureDeviceClient>(
      std::move(receiver), base::MakeRefCounted<VideoCaptureBufferPoolImpl>(buffer_count));
}

}  // namespace streamcore
