// Copyright Orvo Studio authors.
#include "tests/tools/orvo-audio-probe/audio_file_muxer.h"

#include <cstring>

#include "base/logging.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace orvo_audio_probe {

namespace {
constexpr AVRational kMicroseconds{1, 1'000'000};
}  // namespace

AudioFileMuxer::AudioFileMuxer(std::string path) : path_(std::move(path)) {}

AudioFileMuxer::~AudioFileMuxer() {
  Close();
}

void AudioFileMuxer::OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput>,
                                    scoped_refptr<streamcore::FrameTracker>,
                                    IdType<streamcore::Muxer>) {
  base::AutoLock hold(lock_);
  failed_ = true;  // An audio-only file.
}

bool AudioFileMuxer::OpenLocked(const streamcore::EncodedAudioBuffer& first) {
  if (avformat_alloc_output_context2(&context_, nullptr, "flv", path_.c_str()) < 0) {
    return false;
  }
  stream_ = avformat_new_stream(context_, nullptr);
  AVCodecParameters* audio = stream_->codecpar;
  audio->codec_type = AVMEDIA_TYPE_AUDIO;
  audio->codec_id = AV_CODEC_ID_AAC;
  audio->sample_rate = 48000;
  av_channel_layout_default(&audio->ch_layout, 2);
  audio->frame_size = 1024;
  if (!first.extra_data) {
    return false;
  }
  audio->extradata = static_cast<uint8_t*>(av_mallocz(first.extra_data->size() + AV_INPUT_BUFFER_PADDING_SIZE));
  std::memcpy(audio->extradata, first.extra_data->front(), first.extra_data->size());
  audio->extradata_size = static_cast<int>(first.extra_data->size());
  return avio_open(&context_->pb, path_.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(context_, nullptr) >= 0;
}

void AudioFileMuxer::OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> encoded_data,
                                    IdType<streamcore::Muxer>) {
  base::AutoLock hold(lock_);
  if (closed_ || failed_) {
    return;
  }
  if (!context_ && !OpenLocked(*encoded_data)) {
    failed_ = true;
    return;
  }
  AVPacket* packet = av_packet_alloc();
  packet->stream_index = stream_->index;
  packet->data = const_cast<uint8_t*>(encoded_data->data->front());
  packet->size = static_cast<int>(encoded_data->data->size());
  packet->pts = av_rescale_q(encoded_data->packet_pts.InMicroseconds(), kMicroseconds, stream_->time_base);
  packet->dts = av_rescale_q(encoded_data->packet_dts.InMicroseconds(), kMicroseconds, stream_->time_base);
  packet->flags |= AV_PKT_FLAG_KEY;
  const int result = av_interleaved_write_frame(context_, packet);
  av_packet_free(&packet);
  if (result < 0) {
    LOG(ERROR) << "Cannot write to " << path_ << ": " << streamcore::AVErrorToString(result);
    failed_ = true;
    return;
  }
  ++packets_;
}

void AudioFileMuxer::Flush(std::optional<IdType<streamcore::Muxer>>) {}

bool AudioFileMuxer::Close() {
  base::AutoLock hold(lock_);
  if (closed_) {
    return !failed_;
  }
  closed_ = true;
  if (!context_) {
    failed_ = true;
    return false;
  }
  failed_ |= av_write_trailer(context_) < 0;
  avio_closep(&context_->pb);
  avformat_free_context(context_);
  context_ = nullptr;
  return !failed_;
}

}  // namespace orvo_audio_probe
