// Copyright Orvo Studio authors.
#include "flv_file_muxer.h"

#include <cstring>

#include "base/logging.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace tools {

namespace {

constexpr AVRational kMicroseconds{1, 1'000'000};

bool CopyExtradata(AVCodecParameters* parameters, const base::RefCountedBytes& bytes) {
  parameters->extradata =
      static_cast<uint8_t*>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!parameters->extradata)
    return false;
  std::memcpy(parameters->extradata, bytes.front(), bytes.size());
  parameters->extradata_size = static_cast<int>(bytes.size());
  return true;
}

}  // namespace

FlvFileMuxer::FlvFileMuxer(std::string path) : path_(std::move(path)) {}

FlvFileMuxer::~FlvFileMuxer() {
  Close();
}

void FlvFileMuxer::OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> encoded_data,
                                  scoped_refptr<streamcore::FrameTracker> frame_tracker,
                                  IdType<streamcore::Muxer>) {
  frame_tracker->enqueued_for_muxing();
  base::AutoLock hold(lock_);
  if (closed_ || failed_)
    return;
  if (!first_video_)
    first_video_ = encoded_data;
  Held held{std::move(encoded_data), nullptr};
  if (header_written_ || OpenLocked())
    failed_ |= !WriteLocked(held);
  else
    held_.push_back(std::move(held));
}

void FlvFileMuxer::OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> encoded_data,
                                  IdType<streamcore::Muxer>) {
  base::AutoLock hold(lock_);
  if (closed_ || failed_)
    return;
  if (!first_audio_)
    first_audio_ = encoded_data;
  Held held{nullptr, std::move(encoded_data)};
  if (header_written_ || OpenLocked())
    failed_ |= !WriteLocked(held);
  else
    held_.push_back(std::move(held));
}

void FlvFileMuxer::Flush(std::optional<IdType<streamcore::Muxer>>) {}

bool FlvFileMuxer::OpenLocked() {
  if (header_written_)
    return true;
  if (!first_video_ || !first_audio_ || failed_)
    return false;
  if (avformat_alloc_output_context2(&context_, nullptr, "flv", path_.c_str()) < 0) {
    failed_ = true;
    return false;
  }
  video_stream_ = avformat_new_stream(context_, nullptr);
  audio_stream_ = avformat_new_stream(context_, nullptr);
  AVCodecParameters* video = video_stream_->codecpar;
  video->codec_type = AVMEDIA_TYPE_VIDEO;
  video->codec_id = AV_CODEC_ID_H264;
  video->width = first_video_->frame_size.width();
  video->height = first_video_->frame_size.height();
  video->bit_rate = first_video_->bitrate.target_bps();
  video->format = AV_PIX_FMT_YUV420P;
  video_stream_->avg_frame_rate = av_d2q(1.0 / first_video_->frame_interval.InSecondsF(), 1001);
  AVCodecParameters* audio = audio_stream_->codecpar;
  audio->codec_type = AVMEDIA_TYPE_AUDIO;
  audio->codec_id = AV_CODEC_ID_AAC;
  audio->sample_rate = 48000;
  av_channel_layout_default(&audio->ch_layout, 2);
  audio->bit_rate = first_audio_->options.bitrate.value_or(0);
  audio->frame_size = 1024;
  if (!first_video_->extra_data || !first_audio_->extra_data ||
      !CopyExtradata(video, *first_video_->extra_data) ||
      !CopyExtradata(audio, *first_audio_->extra_data) ||
      avio_open(&context_->pb, path_.c_str(), AVIO_FLAG_WRITE) < 0 ||
      avformat_write_header(context_, nullptr) < 0) {
    LOG(ERROR) << "Cannot start " << path_;
    failed_ = true;
    return false;
  }
  header_written_ = true;
  while (!held_.empty()) {
    failed_ |= !WriteLocked(held_.front());
    held_.pop_front();
  }
  return true;
}

bool FlvFileMuxer::WriteLocked(const Held& held) {
  AVPacket* packet = av_packet_alloc();
  if (held.video) {
    const streamcore::VideoEncoderOutput& video = *held.video;
    packet->stream_index = video_stream_->index;
    packet->data = const_cast<uint8_t*>(video.data->front());
    packet->size = static_cast<int>(video.data->size());
    packet->pts = av_rescale_q(video.presentation_timestamp.InMicroseconds(), kMicroseconds,
                               video_stream_->time_base);
    packet->dts = video.decode_timestamp
                      ? av_rescale_q(video.decode_timestamp->InMicroseconds(), kMicroseconds,
                                     video_stream_->time_base)
                      : packet->pts;
    if (video.key_frame)
      packet->flags |= AV_PKT_FLAG_KEY;
  } else {
    const streamcore::EncodedAudioBuffer& audio = *held.audio;
    packet->stream_index = audio_stream_->index;
    packet->data = const_cast<uint8_t*>(audio.data->front());
    packet->size = static_cast<int>(audio.data->size());
    packet->pts = av_rescale_q(audio.packet_pts.InMicroseconds(), kMicroseconds,
                               audio_stream_->time_base);
    packet->dts = av_rescale_q(audio.packet_dts.InMicroseconds(), kMicroseconds,
                               audio_stream_->time_base);
    packet->flags |= AV_PKT_FLAG_KEY;
  }
  const int result = av_interleaved_write_frame(context_, packet);
  av_packet_free(&packet);
  if (result < 0) {
    LOG(ERROR) << "Cannot write to " << path_ << ": " << streamcore::AVErrorToString(result);
    return false;
  }
  return true;
}

bool FlvFileMuxer::Close() {
  base::AutoLock hold(lock_);
  if (closed_)
    return !failed_;
  closed_ = true;
  if (!header_written_) {
    failed_ = true;
  } else {
    failed_ |= av_write_trailer(context_) < 0;
    avio_closep(&context_->pb);
  }
  if (context_)
    avformat_free_context(context_);
  context_ = nullptr;
  return !failed_;
}

}  // namespace tools
