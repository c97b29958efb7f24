// Copyright Orvo Studio authors.
#include "streamcore/vt_video_encode_accelerator.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "base/trace_event/trace_event.h"
#include "media/base/video_frame.h"
#include "streamcore/ffmpeg_common.h"
#include "streamcore/video_encode_accelerator_adapter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
#include <libavutil/hwcontext.h>
}

namespace streamcore {
namespace {

using Codes = media::EncoderStatus::Codes;

struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using ScopedFrame = std::unique_ptr<AVFrame, FrameFree>;

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// The render nodes of /dev/dri, in name order.
std::vector<std::string> RenderNodes() {
  std::vector<std::string> nodes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD"))
      nodes.push_back(entry.path().string());
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

// A VAAPI device on the first render node that opens, or null.
AVBufferRef* OpenVaapiDevice() {
  for (const std::string& node : RenderNodes()) {
    AVBufferRef* device = nullptr;
    if (av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, node.c_str(), nullptr, 0) == 0)
      return device;
  }
  return nullptr;
}

const std::string& EncoderName(const VTVideoEncodeAccelerator::Backend& backend,
                               media::VideoCodec codec) {
  static const std::string kNone;
  switch (codec) {
    case media::VideoCodec::kH264:
      return backend.h264_encoder;
    case media::VideoCodec::kHEVC:
      return backend.hevc_encoder;
    default:
      return kNone;
  }
}

bool IsAcceptedProfile(media::VideoCodecProfile profile) {
  return profile == media::H264PROFILE_BASELINE || profile == media::H264PROFILE_MAIN ||
         profile == media::H264PROFILE_HIGH || profile == media::HEVCPROFILE_MAIN ||
         profile == media::HEVCPROFILE_MAIN10;
}

int LibavcodecProfile(media::VideoCodecProfile profile) {
  switch (profile) {
    case media::H264PROFILE_BASELINE:
      return FF_PROFILE_H264_CONSTRAINED_BASELINE;
    case media::H264PROFILE_MAIN:
      return FF_PROFILE_H264_MAIN;
    case media::H264PROFILE_HIGH:
      return FF_PROFILE_H264_HIGH;
    case media::HEVCPROFILE_MAIN:
      return FF_PROFILE_HEVC_MAIN;
    case media::HEVCPROFILE_MAIN10:
      return FF_PROFILE_HEVC_MAIN_10;
    default:
      return FF_PROFILE_UNKNOWN;
  }
}

int SaturatedInt(uint64_t value) {
  return static_cast<int>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void VTVideoEncodeAccelerator::CodecContextCloser::operator()(AVCodecContext* context) const {
  avcodec_free_context(&context);
}

void VTVideoEncodeAccelerator::BufferUnref::operator()(AVBufferRef* buffer) const {
  av_buffer_unref(&buffer);
}

// static
VTVideoEncodeAccelerator::Backend VTVideoEncodeAccelerator::Backend::Vaapi() {
  return Backend{"h264_vaapi", "hevc_vaapi", /*needs_vaapi_device=*/true, {}};
}

bool VTVideoEncodeAccelerator::Backend::IsCodecSupported(media::VideoCodec codec) const {
  const std::string& name = EncoderName(*this, codec);
  if (name.empty() || !avcodec_find_encoder_by_name(name.c_str()))
    return false;
  if (!needs_vaapi_device)
    return true;
  std::unique_ptr<AVBufferRef, BufferUnref> device(OpenVaapiDevice());
  return device != nullptr;
}

// static
bool VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec codec) {
  if (codec != media::VideoCodec::kH264 && codec != media::VideoCodec::kHEVC)
    return false;
  if (!Backend::Vaapi().IsCodecSupported(codec)) {
    LOG(INFO) << "Codec " << media::GetCodecName(codec) << " not supported for encoding";
    return false;
  }
  return true;
}

VTVideoEncodeAccelerator::VTVideoEncodeAccelerator(Backend backend)
    : backend_(std::move(backend)),
      client_task_runner_(base::SequencedTaskRunner::GetCurrentDefault()) {}

VTVideoEncodeAccelerator::~VTVideoEncodeAccelerator() = default;

media::EncoderStatus VTVideoEncodeAccelerator::Initialize(
    const Config& config,
    base::WeakPtr<VideoEncodeAcceleratorAdapter> client) {
  if (config.input_format != media::PIXEL_FORMAT_NV12) {
    return media::EncoderStatus(Codes::kUnsupportedFrameFormat,
                                "Input format not supported= " +
                                    media::VideoPixelFormatToString(config.input_format));
  }
  if (!IsAcceptedProfile(config.output_profile)) {
    return media::EncoderStatus(
        Codes::kEncoderUnsupportedProfile,
        "Output profile not supported= " + media::GetProfileName(config.output_profile));
  }
  profile_ = config.output_profile;
  codec_ = media::VideoCodecProfileToVideoCodec(profile_);
  if (!backend_.IsCodecSupported(codec_)) {
    return media::EncoderStatus(
        Codes::kEncoderUnsupportedCodec,
        "Unsupported codec \"" + media::GetCodecName(codec_) + "\" requested.");
  }
  client_ = std::move(client);
  input_visible_size_ = config.input_visible_size;
  frame_rate_ = config.frame_rate;
  key_frame_interval_ = config.gop_length.value_or(120);
  bitrate_ = config.bitrate;
  bitstream_buffer_size_ =
      static_cast<size_t>(input_visible_size_.width()) * input_visible_size_.height();
  if (config.temporal_layers >= 2) {
    // libavcodec's encoders here make no temporal layers.
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Unsupported number of SVC temporal layers.");
  }
  if (input_visible_size_.IsEmpty() || frame_rate_ == 0) {
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Failed creating compression session.");
  }
  if (backend_.needs_vaapi_device) {
    device_.reset(OpenVaapiDevice());
    if (!device_) {
      return media::EncoderStatus(Codes::kEncoderUnsupportedCodec,
                                  "Unsupported codec \"" + media::GetCodecName(codec_) +
                                      "\" requested.");
    }
  }
  if (media::EncoderStatus status = OpenEncoder(); !status.is_ok()) {
    LOG(ERROR) << "Failed to create compression session.";
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Failed creating compression session.");
  }
  client_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::RequireBitstreamBuffers, client_,
                                3u, input_visible_size_, bitstream_buffer_size_));
  return media::EncoderStatus();
}

media::EncoderStatus VTVideoEncodeAccelerator::OpenEncoder() {
  const std::string& name = EncoderName(backend_, codec_);
  const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
  if (!codec)
    return media::EncoderStatus(Codes::kEncoderInitializationError, "No encoder " + name);
  std::unique_ptr<AVCodecContext, CodecContextCloser> context(avcodec_alloc_context3(codec));
  context->width = input_visible_size_.width();
  context->height = input_visible_size_.height();
  context->time_base = AVRational{1, 1000000};
  context->framerate = AVRational{SaturatedInt(frame_rate_), 1};
  context->gop_size = SaturatedInt(key_frame_interval_);
  context->max_b_frames = 0;
  context->profile = LibavcodecProfile(profile_);
  context->bit_rate = bitrate_.target_bps();
  if (bitrate_.mode() == media::Bitrate::Mode::kConstant) {
    context->rc_max_rate = bitrate_.target_bps();
    context->rc_buffer_size = SaturatedInt(bitrate_.target_bps());
  } else if (bitrate_.peak_bps() > 0) {
    context->rc_max_rate = bitrate_.peak_bps();
    context->rc_buffer_size = SaturatedInt(bitrate_.peak_bps());
  }
  context->color_primaries = AVCOL_PRI_BT709;
  context->color_trc = AVCOL_TRC_BT709;
  context->colorspace = AVCOL_SPC_BT709;
  context->color_range = AVCOL_RANGE_MPEG;
  if (backend_.needs_vaapi_device) {
    context->pix_fmt = AV_PIX_FMT_VAAPI;
    std::unique_ptr<AVBufferRef, BufferUnref> frames(av_hwframe_ctx_alloc(device_.get()));
    if (!frames)
      return media::EncoderStatus(Codes::kEncoderInitializationError, "No frames context");
    auto* frames_context = reinterpret_cast<AVHWFramesContext*>(frames->data);
    frames_context->format = AV_PIX_FMT_VAAPI;
    frames_context->sw_format = AV_PIX_FMT_NV12;
    frames_context->width = context->width;
    frames_context->height = context->height;
    frames_context->initial_pool_size = 8;
    if (int error = av_hwframe_ctx_init(frames.get()); error < 0)
      return media::EncoderStatus(Codes::kEncoderInitializationError, AVErrorToString(error));
    context->hw_frames_ctx = av_buffer_ref(frames.get());
  } else {
    context->pix_fmt = AV_PIX_FMT_NV12;
  }
  AVDictionary* options = nullptr;
  for (const auto& [key, value] : backend_.encoder_options)
    av_dict_set(&options, key.c_str(), value.c_str(), 0);
  const int error = avcodec_open2(context.get(), codec, &options);
  av_dict_free(&options);
  if (error < 0) {
    LOG(ERROR) << "Failed to configure compression session. " << AVErrorToString(error);
    return media::EncoderStatus(Codes::kEncoderInitializationError, AVErrorToString(error));
  }
  context_ = std::move(context);
  return media::EncoderStatus();
}

void VTVideoEncodeAccelerator::Encode(VideoEncoder::EncodeRequest request) {
  TRACE_EVENT0("media", "VTVideoEncodeAccelerator::Encode");
  scoped_refptr<media::VideoFrame> frame = request.frame->as_videoframe();
  if (!frame || frame->format() != media::PIXEL_FORMAT_NV12 ||
      frame->visible_rect().size() != input_visible_size_) {
    NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderFailedEncode,
                                           "Frame does not match the encoder's NV12 input."));
    return;
  }
  if (!context_) {
    if (media::EncoderStatus status = OpenEncoder(); !status.is_ok()) {
      NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderFailedEncode, "Encode failed: ")
                            .AddCause(std::move(status)));
      return;
    }
  }
  if (!SendToEncoder(*frame, request.timestamp, request.key_frame) || !ReceivePackets())
    return;
  ReturnFinishedFrames();
}

void VTVideoEncodeAccelerator::ReturnFinishedFrames() {
  while (!finished_frames_.empty() && !free_output_buffers_.empty()) {
    OutputBuffer buffer = free_output_buffers_.front();
    free_output_buffers_.pop_front();
    EncodedFrame finished = std::move(finished_frames_.front());
    finished_frames_.pop_front();
    ReturnBitstreamBuffer(std::move(finished), buffer);
  }
}

bool VTVideoEncodeAccelerator::SendToEncoder(const media::VideoFrame& frame,
                                             base::TimeDelta timestamp,
                                             bool key_frame) {
  ScopedFrame input(av_frame_alloc());
  input->format = AV_PIX_FMT_NV12;
  input->width = input_visible_size_.width();
  input->height = input_visible_size_.height();
  int error = av_frame_get_buffer(input.get(), 0);
  if (error >= 0) {
    const int rows[2] = {input->height, (input->height + 1) / 2};
    const size_t row_bytes = static_cast<size_t>((input->width + 1) / 2 * 2);
    for (size_t plane = 0; plane < 2; ++plane) {
      const uint8_t* source = frame.visible_data(plane);
      for (int row = 0; row < rows[plane]; ++row) {
        std::memcpy(input->data[plane] + static_cast<ptrdiff_t>(row) * input->linesize[plane],
                    source + static_cast<ptrdiff_t>(row) * frame.stride(plane), row_bytes);
      }
    }
  }
  ScopedFrame uploaded;
  if (error >= 0 && backend_.needs_vaapi_device) {
    uploaded.reset(av_frame_alloc());
    error = av_hwframe_get_buffer(context_->hw_frames_ctx, uploaded.get(), 0);
    if (error >= 0)
      error = av_hwframe_transfer_data(uploaded.get(), input.get(), 0);
  }
  AVFrame* to_encode = uploaded ? uploaded.get() : input.get();
  to_encode->pts = timestamp.InMicroseconds();
  to_encode->pict_type = key_frame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (error >= 0)
    error = avcodec_send_frame(context_.get(), to_encode);
  if (error < 0) {
    NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderFailedEncode,
                                           "Encode failed: " + AVErrorToString(error)));
    return false;
  }
  return true;
}

bool VTVideoEncodeAccelerator::ReceivePackets() {
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  for (;;) {
    const int error = avcodec_receive_packet(context_.get(), packet.get());
    if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
      return true;
    if (error < 0) {
      NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderFailedEncode,
                                             "Encode failed: " + AVErrorToString(error)));
      return false;
    }
    EncodedFrame frame;
    frame.data.assign(packet->data, packet->data + packet->size);
    frame.key_frame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    frame.timestamp = base::Microseconds(packet->pts);
    finished_frames_.push_back(std::move(frame));
    av_packet_unref(packet.get());
  }
}

bool VTVideoEncodeAccelerator::DrainAndCloseEncoder() {
  if (!context_)
    return true;
  const int error = avcodec_send_frame(context_.get(), nullptr);
  const bool drained = error >= 0 && ReceivePackets();
  context_.reset();
  if (error < 0) {
    NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderFailedEncode,
                                           "Encode failed: " + AVErrorToString(error)));
  }
  return drained;
}

void VTVideoEncodeAccelerator::UseOutputBitstreamBuffer(int32_t id, std::span<uint8_t> memory) {
  if (memory.size() < bitstream_buffer_size_) {
    NotifyErrorStatus(media::EncoderStatus(
        Codes::kOutOfMemoryError,
        base::StringPrintf("Output BitstreamBuffer isn't big enough: %zu vs. %zu", memory.size(),
                           bitstream_buffer_size_)));
    return;
  }
  free_output_buffers_.push_back(OutputBuffer{id, memory});
  ReturnFinishedFrames();
}

void VTVideoEncodeAccelerator::ReturnBitstreamBuffer(EncodedFrame frame, OutputBuffer buffer) {
  if (frame.data.size() > buffer.memory.size()) {
    // Cutting the frame would hand out a corrupt stream; the client fails
    // the request instead.
    free_output_buffers_.push_front(buffer);
    finished_frames_.clear();
    NotifyErrorStatus(media::EncoderStatus(
        Codes::kEncoderFailedEncode,
        base::StringPrintf("Encoded frame of %zu bytes exceeds the output buffer of %zu",
                           frame.data.size(), buffer.memory.size())));
    MaybeRunFlushCallback();
    return;
  }
  std::copy(frame.data.begin(), frame.data.end(), buffer.memory.begin());
  BitstreamBufferMetadata metadata{frame.data.size(), frame.key_frame, frame.timestamp};
  // No frame reordering: every frame is decoded when it is presented.
  client_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::BitstreamBufferReady, client_,
                                buffer.id, metadata, frame.timestamp));
  MaybeRunFlushCallback();
}

void VTVideoEncodeAccelerator::RequestEncodingParametersChange(const media::Bitrate& bitrate,
                                                               uint32_t frame_rate) {
  if (!context_ && codec_ == media::VideoCodec::kUnknown) {
    NotifyErrorStatus(media::EncoderStatus(Codes::kEncoderIllegalState, "No compression session"));
    return;
  }
  if (frame_rate == 0) {
    NotifyErrorStatus(
        media::EncoderStatus(Codes::kEncoderFailedEncode, "Frame rate must be at least 1."));
    return;
  }
  const bool changed = frame_rate != frame_rate_ || bitrate.mode() != bitrate_.mode() ||
                       bitrate.target_bps() != bitrate_.target_bps() ||
                       bitrate.peak_bps() != bitrate_.peak_bps();
  frame_rate_ = frame_rate;
  bitrate_ = bitrate;
  if (changed && DrainAndCloseEncoder())
    ReturnFinishedFrames();
}

void VTVideoEncodeAccelerator::Flush(base::OnceCallback<void(bool)> callback) {
  if (!DrainAndCloseEncoder()) {
    client_task_runner_->PostTask(FROM_HERE, base::BindOnce(std::move(callback), false));
    return;
  }
  flush_callback_ = std::move(callback);
  ReturnFinishedFrames();
  MaybeRunFlushCallback();
}

void VTVideoEncodeAccelerator::MaybeRunFlushCallback() {
  if (!flush_callback_ || !finished_frames_.empty())
    return;
  client_task_runner_->PostTask(FROM_HERE, base::BindOnce(std::move(flush_callback_), true));
}

void VTVideoEncodeAccelerator::NotifyErrorStatus(media::EncoderStatus status) {
  CHECK(!status.is_ok());
  client_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::NotifyErrorStatus, client_,
                                std::move(status)));
}

}  // namespace streamcore
