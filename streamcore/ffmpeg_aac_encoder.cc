// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_aac_encoder.h"

#include "base/check.h"
#include "base/check_op.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace streamcore {

namespace {

constexpr AVRational kTimeBase{1, FFmpegAACEncoder::kSampleRate};

}  // namespace

void FFmpegAACEncoder::ContextDeleter::operator()(AVCodecContext* context) const {
  avcodec_free_context(&context);
}

void FFmpegAACEncoder::FrameDeleter::operator()(AVFrame* frame) const {
  av_frame_free(&frame);
}

FFmpegAACEncoder::FFmpegAACEncoder(const media::AudioEncoder::Options& options)
    : options_(options) {
  CHECK_EQ(options.channels, 2) << "We only support stereo audio in this encoder";
  CHECK(options.codec == media::AudioCodec::kAAC);
  CHECK_EQ(options.sample_rate, kSampleRate);

  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  CHECK(codec) << "FFmpeg has no AAC encoder";
  context_.reset(avcodec_alloc_context3(codec));
  CHECK(context_);
  context_->bit_rate = options.bitrate.value_or(kDefaultBitrate);
  context_->sample_rate = options.sample_rate;
  context_->sample_fmt = AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&context_->ch_layout, 2);
  context_->time_base = kTimeBase;
  // The AudioSpecificConfig goes to the extradata, not into the packets.
  context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  context_->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  const int opened = avcodec_open2(context_.get(), codec, nullptr);
  CHECK_EQ(opened, 0) << "Failed to open using specified codec for output "
                      << AVErrorToString(opened);

  frame_.reset(av_frame_alloc());
  CHECK(frame_);
  frame_->nb_samples = kFramesPerPacket;
  frame_->format = AV_SAMPLE_FMT_FLTP;
  frame_->sample_rate = kSampleRate;
  CHECK_EQ(av_channel_layout_copy(&frame_->ch_layout, &context_->ch_layout), 0);
}

FFmpegAACEncoder::~FFmpegAACEncoder() = default;

void FFmpegAACEncoder::SetBitrate(int bits_per_second) {
  if (bits_per_second > 0)
    context_->bit_rate = bits_per_second;
}

FFmpegAACEncoder::EncodeResult FFmpegAACEncoder::Encode(const media::AudioBus& bus,
                                                        base::TimeDelta timestamp) {
  CHECK(!drained_) << "Encode after Drain";
  CHECK_EQ(bus.channels(), 2);
  CHECK_EQ(bus.frames(), kFramesPerPacket);
  TRACE_EVENT0("event", "FFmpegAACEncoder::Encode");
  // Point the frame at the bus: no samples are copied.
  for (auto& slot : frame_->data)
    slot = nullptr;
  frame_->extended_data = frame_->data;
  for (int channel = 0; channel < 2; ++channel)
    frame_->data[channel] = reinterpret_cast<uint8_t*>(const_cast<float*>(bus.channel(channel)));
  frame_->linesize[0] = kFramesPerPacket * sizeof(float);
  frame_->nb_samples = kFramesPerPacket;
  frame_->pts = ConvertToTimeBase(kTimeBase, timestamp);

  const int sent = avcodec_send_frame(context_.get(), frame_.get());
  if (sent < 0) {
    if (sent == AVERROR(EAGAIN))
      LOG(WARNING) << "Got AVERROR(EAGAIN)";
    else if (sent == AVERROR_EOF)
      LOG(WARNING) << "Got AVERROR_EOF";
    else if (sent == AVERROR(ENOMEM))
      LOG(WARNING) << "AVERROR(ENOMEM)";
    LOG(WARNING) << "AV send frame result... " << AVErrorToString(sent);
    return {};
  }
  return ReceivePacket();
}

FFmpegAACEncoder::EncodeResult FFmpegAACEncoder::ReceivePacket() {
  TRACE_EVENT0("event", "FFmpegAACEncoder::ReceivePacket");
  AVPacket* packet = av_packet_alloc();
  CHECK(packet);
  EncodeResult result;
  const int received = avcodec_receive_packet(context_.get(), packet);
  if (received == 0) {
    result.data = base::MakeRefCounted<base::RefCountedBytes>(
        std::span<const uint8_t>(packet->data, static_cast<size_t>(packet->size)));
    result.codec_config = base::MakeRefCounted<base::RefCountedBytes>(std::span<const uint8_t>(
        context_->extradata, static_cast<size_t>(context_->extradata_size)));
    result.pts = ConvertFromTimeBase(kTimeBase, packet->pts);
    result.dts = ConvertFromTimeBase(kTimeBase, packet->dts);
  } else if (received == AVERROR(EAGAIN)) {
    LOG(WARNING) << "Encountered AVERROR(EAGAIN) when encoding AAC packet.";
  } else if (received == AVERROR_EOF) {
    if (!drained_)
      LOG(WARNING) << "Encountered AVERROR_EOF when encoding AAC packet.";
  } else {
    LOG(ERROR) << "Unknown error encountered while encoding AAC packet";
  }
  av_packet_free(&packet);
  return result;
}

std::vector<FFmpegAACEncoder::EncodeResult> FFmpegAACEncoder::Drain() {
  std::vector<EncodeResult> results;
  if (drained_)
    return results;
  drained_ = true;
  if (avcodec_send_frame(context_.get(), nullptr) < 0)
    return results;
  while (true) {
    EncodeResult result = ReceivePacket();
    if (!result.data)
      break;
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace streamcore
