// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_muxer.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/feature_list.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/strings/redact_for_logging.h"
#include "base/strings/string_util.h"
#include "base/trace_event/trace_event.h"
#include "base/values.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/crashpad.h"
#include "streamcore/ffmpeg_common.h"
#include "streamcore/ffmpeg_tcp.h"
#include "streamcore/ffmpeg_timing_logger.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/platform.h"
#include "streamcore/rtmp_url.h"
#include "streamcore/video_encoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace streamcore {

namespace {

BASE_FEATURE(kMovHybridFragmented, "MovHybridFragmented", base::FEATURE_ENABLED_BY_DEFAULT);
BASE_FEATURE(kUseFFmpegRTMPWriteCoalescing,
             "UseFFmpegRTMPWriteCoalescing",
             base::FEATURE_DISABLED_BY_DEFAULT);
BASE_FEATURE(kUseTCPNoDelay, "UseTCPNoDelay", base::FEATURE_DISABLED_BY_DEFAULT);

constexpr char kSystemCAFile[] = "/etc/ssl/certs/ca-certificates.crt";
// Before the video has started, about 2 s of AAC at 48 kHz is kept.
constexpr size_t kMaxAudioFramesBeforeStart = 94;
constexpr int kMaxReportedInvalidDts = 2;
std::atomic<int> g_reported_invalid_dts{0};

const char* MuxerShortName(VideoFormat format) {
  switch (format) {
    case VideoFormat::kFLV:
      return "flv";
    case VideoFormat::kMatroska:
      return "matroska";
    case VideoFormat::kMOV:
      return "mov";
    case VideoFormat::kMP4:
      return "mp4";
    case VideoFormat::kNone:
      break;
  }
  LOG(FATAL) << "Unsupported container " << static_cast<int>(format);
  return nullptr;
}

bool IsRTMPAddress(std::string_view url) {
  return base::StartsWith(url, "rtmp://", base::CompareCase::INSENSITIVE_ASCII) ||
         base::StartsWith(url, "rtmps://", base::CompareCase::INSENSITIVE_ASCII);
}

// Whether the container muxer has `flag` among the named constants of
// its "movflags" option: libavformat 5.1 lacks "hybrid_fragmented", and an
// unknown flag would make writing the header fail.
bool MuxerHasMovFlag(const AVOutputFormat* muxer, const char* flag) {
  if (!muxer || !muxer->priv_class)
    return false;
  const AVClass* priv_class = muxer->priv_class;
  return av_opt_find(&priv_class, flag, "movflags", 0, AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

std::string ErrorText(int error) {
  return AVErrorToString(error);
}

}  // namespace

VideoFormat StringToVideoFormat(std::string_view text) {
  if (base::EqualsCaseInsensitiveASCII(text, "flv"))
    return VideoFormat::kFLV;
  if (base::EqualsCaseInsensitiveASCII(text, "matroska"))
    return VideoFormat::kMatroska;
  if (base::EqualsCaseInsensitiveASCII(text, "mov"))
    return VideoFormat::kMOV;
  if (base::EqualsCaseInsensitiveASCII(text, "mp4"))
    return VideoFormat::kMP4;
  return VideoFormat::kNone;
}

namespace internal {

void SetFFmpegRTMPWriteCoalescingOption(AVDictionary** dictionary,
                                        const std::string& url,
                                        bool enabled) {
  if (enabled && RTMPUrl::ParseRTMPUrl(url).has_value())
    av_dict_set(dictionary, "rtmp_coalesce_writes", "1", 0);
}

}  // namespace internal

FFmpegMuxer::FFmpegMuxer(VideoFormat format,
                         std::vector<VideoTrackSettings> video_tracks,
                         std::vector<AudioTrackSettings> audio_tracks,
                         std::string url,
                         StatsCallback stats_callback,
                         ShutdownOracle shutdown_oracle,
                         base::TimeDelta min_stats_update_interval,
                         std::string name,
                         FFmpegMuxerOptions options)
    : url_(std::move(url)),
      format_(format),
      video_track_settings_(std::move(video_tracks)),
      audio_track_settings_(std::move(audio_tracks)),
      stats_callback_(std::move(stats_callback)),
      shutdown_oracle_(std::move(shutdown_oracle)),
      min_stats_update_interval_(min_stats_update_interval),
      name_(std::move(name)),
      rtmp_write_coalescing_(options.force_rtmp_write_coalescing ||
                             base::FeatureList::IsEnabled(kUseFFmpegRTMPWriteCoalescing)) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(shutdown_oracle_.IsValid());
  CHECK(format_ != VideoFormat::kNone);
  stats_.last_update = base::TimeTicks::Now();
  video_streams_.resize(video_track_settings_.size());
  audio_streams_.resize(audio_track_settings_.size());
  all_video_streams_created_ = video_streams_.empty();
  all_video_streams_initialized_ = video_streams_.empty();
  all_audio_streams_created_ = audio_streams_.empty();

  log_url_ = url_;
  if (IsRTMPAddress(url_)) {
    // The key is taken as the output set it: parsing the whole string would
    // read a "#" in the key as the start of a fragment.
    RTMPUrl::KeySplit split = RTMPUrl::SplitRTMPString(url_);
    stream_key_ = split.stream_key;
    auto parsed = RTMPUrl::ParseRTMPUrl(split.base);
    if (parsed.has_value() && IsFFmpegTimingLoggerEnabled()) {
      timing_muxer_id_ = RegisterFFmpegTimingMuxer(parsed->scheme_host_port().port,
                                                   parsed->is_rtmps(), name_);
    }
    log_url_ = parsed.has_value() ? parsed->GetFilteredString() + (stream_key_.empty() ? "" : "/[FILTERED]")
                                  : base::RedactUrlForLogging(url_);
    if (!stream_key_.empty())
      redacted_key_token_ = GetFFmpegLogContext().RegisterRedactedSubString(stream_key_);
  }

  InstallFFmpegLogBridge();
  SetStateAndNotify(StreamState::kInitializing);

  const char* short_name = MuxerShortName(format_);
  const AVOutputFormat* muxer = av_guess_format(short_name, nullptr, nullptr);
  CHECK(muxer) << short_name;
  if (!avio_find_protocol_name(url_.c_str())) {
    LOG(ERROR) << "Invalid protocol when creating FFmpegMuxer.";
    if (!IsInTest()) {
      base::Value::Dict context;
      context.Set("url", log_url_);
      crashpad::SendErrorReport(Error::Severity::kError,
                                "Invalid protocol when creating FFmpegMuxer.",
                                base::Value(std::move(context)));
    }
    SetStateAndNotify(StreamState::kError, StreamStats::ErrorType::kInvalidProtocol);
    return;
  }
  CHECK_GE(avformat_alloc_output_context2(&format_context_, muxer, short_name, url_.c_str()), 0);
  CHECK(format_context_);
  LOG(INFO) << "========= Muxing format info: ============";
  av_dump_format(format_context_, 0, log_url_.c_str(), 1);
  LOG(INFO) << "Audio track count: " << audio_track_settings_.size();
  LOG(INFO) << "==========================================";

  CHECK(uninitialized_av_streams_.empty());
  for (size_t i = 0; i < video_track_settings_.size() + audio_track_settings_.size(); ++i) {
    AVStream* stream = avformat_new_stream(format_context_, nullptr);
    CHECK(stream);
    uninitialized_av_streams_.push_back(stream);
  }
  Open();
}

FFmpegMuxer::~FFmpegMuxer() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  ScopedFFmpegTimingMuxer timing(timing_muxer_id_);
  FlushQueues();
  if (header_written_) {
    TRACE_EVENT0("event", "FinalizeAndClose");
    if (int result = av_write_trailer(format_context_); result < 0)
      LOG(ERROR) << "Failed to write trailer with err: " << ErrorText(result);
  }
  if (avio_opened_) {
    FFmpegTimingEvent close_event;
    close_event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kTcpClose);
    close_event.ticks_us = (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
    close_event.socket_fd = rtmp_connection_.socket_fd;
    avio_closep(&format_context_->pb);
    close_event.end_ticks_us = (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
    if (IsFFmpegTCPTimingRecorded() && rtmp_connection_.socket_fd >= 0)
      RecordTimingEvent(close_event);
  }
  if (video_frames_dropped_on_shutdown_ || audio_frames_dropped_on_shutdown_) {
    LOG(WARNING) << "Dropped " << video_frames_dropped_on_shutdown_ << " video frames and "
                 << audio_frames_dropped_on_shutdown_
                 << " audio frames due to shutdown interrupt.";
    base::UmaHistogramCounts1M("streamcore.FFmpegMuxer.Shutdown.VideoQueue.DroppedOnShutdown",
                               static_cast<int>(video_frames_dropped_on_shutdown_));
    base::UmaHistogramCounts1M("streamcore.FFmpegMuxer.Shutdown.AudioQueue.DroppedOnShutdown",
                               static_cast<int>(audio_frames_dropped_on_shutdown_));
  }
  FFmpegTimingEvent destroyed;
  destroyed.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kMuxerDestroyed);
  RecordTimingEvent(destroyed);
  SetStateAndNotify(StreamState::kStopped);
  stats_source_.reset();
  if (format_context_)
    avformat_free_context(format_context_);
  if (redacted_key_token_)
    GetFFmpegLogContext().UnregisterRedactedSubString(*redacted_key_token_);
}

int FFmpegMuxer::InterruptCallback(void* opaque) {
  auto* muxer = static_cast<FFmpegMuxer*>(opaque);
  if (!muxer)
    return 1;
  // Shutdown counts too: stopping an output must not wait out a blocked
  // connect or write (up to the 30 s read-write time-out).
  return muxer->interrupt_flag_.load(std::memory_order_acquire) ||
         muxer->shutdown_oracle_.IsShuttingDown();
}

void FFmpegMuxer::Interrupt() {
  interrupt_flag_.store(true, std::memory_order_release);
}

void FFmpegMuxer::Open() {
  AVDictionary* options = nullptr;
  // libavformat gives up a read or write that has not completed in 30 s.
  av_dict_set(&options, "rw_timeout", "30000000", 0);
  av_dict_set(&options, "rtmp_flashver", "FMLE/3.0 (compatible; Lavf62.0.102, orvo)", 0);
  if (base::FeatureList::IsEnabled(kUseTCPNoDelay))
    av_dict_set(&options, "tcp_nodelay", "1", 0);
  internal::SetFFmpegRTMPWriteCoalescingOption(&options, url_, rtmp_write_coalescing_);
  const bool is_rtmp = IsRTMPAddress(url_);
  const bool is_rtmps = base::StartsWith(url_, "rtmps://", base::CompareCase::INSENSITIVE_ASCII);
  // Streams go only to RTMP(S) servers and files only to local files; a
  // destination never pulls in another protocol.
  av_dict_set(&options, "protocol_whitelist", is_rtmp ? "rtmp,rtmps,tcp,tls" : "file", 0);
  if (is_rtmps) {
    av_dict_set(&options, "tls_verify", "1", 0);
    av_dict_set(&options, "ca_file", kSystemCAFile, 0);
  }
  if (!stream_key_.empty()) {
    // The key as typed: libavformat would otherwise strip ".flv" from it
    // or add "mp4:" before it.
    av_dict_set(&options, "rtmp_playpath", stream_key_.c_str(), 0);
  }
  std::set<int> sockets_before;
  uint16_t port = 0;
  if (is_rtmp) {
    if (auto parsed = RTMPUrl::ParseRTMPUrl(RTMPUrl::SplitRTMPString(url_).base);
        parsed.has_value()) {
      port = parsed->scheme_host_port().port;
      sockets_before = ConnectedTCPSockets(port);
    }
  }
  const AVIOInterruptCB interrupt{&FFmpegMuxer::InterruptCallback, this};
  ScopedFFmpegTimingMuxer timing(timing_muxer_id_);
  FFmpegTimingEvent open_event;
  open_event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kTcpOpen);
  open_event.ticks_us = (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
  int result;
  {
    TRACE_EVENT0("event", "avio_open2");
    result = avio_open2(&format_context_->pb, url_.c_str(), AVIO_FLAG_WRITE, &interrupt, &options);
  }
  open_event.end_ticks_us = (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
  open_event.result = result;
  // An RTMPS connection whose TLS layer did not take the verification
  // option would be unverified: refuse it.
  const bool verification_ignored = is_rtmps && av_dict_get(options, "tls_verify", nullptr, 0);
  av_dict_free(&options);
  if (result >= 0 && verification_ignored) {
    LOG(ERROR) << "The TLS layer did not verify " << log_url_ << "; closing it.";
    avio_closep(&format_context_->pb);
    result = AVERROR(EPERM);
  }
  if (result < 0) {
    LOG(WARNING) << "Failed to open " << log_url_ << " for writing: " << ErrorText(result);
    avio_opened_ = false;
    SetStateAndNotify(StreamState::kError, StreamStats::ErrorType::kOpenFailed);
    return;
  }
  avio_opened_ = true;
  if (is_rtmp) {
    rtmp_connection_.socket_fd = FindConnectedSocket(sockets_before, ConnectedTCPSockets(port));
    // libavformat's TCP protocol is not ours to hook: the connection's own
    // calls are measured around the muxer's open and close of it.
    open_event.socket_fd = rtmp_connection_.socket_fd;
    if (IsFFmpegTCPTimingRecorded())
      RecordTimingEvent(open_event);
    // libavformat's RTMP open returns once the server accepted the publish.
    rtmp_connection_.publishing = true;
  }
  SetStateAndNotify(StreamState::kOpened);
}

bool FFmpegMuxer::InitFormatContext() {
  if (state_ == StreamState::kError)
    return false;
  CHECK(format_context_);
  if (!avio_opened_)
    return false;
  SetStateAndNotify(StreamState::kConnecting);
  ScopedFFmpegTimingMuxer timing(timing_muxer_id_);
  // Files get every packet's bytes at once, so a recording cut short (the
  // process killed) holds everything written until then.
  if (!IsRTMPAddress(url_))
    format_context_->flush_packets = 1;
  AVDictionary* options = nullptr;
  if (format_ == VideoFormat::kFLV) {
    av_dict_set(&options, "flvflags", "no_duration_filesize", 0);
    CHECK_EQ(av_dict_count(options), 1);
  } else if (format_ == VideoFormat::kMOV || format_ == VideoFormat::kMP4) {
    std::string flags = "frag_keyframe+empty_moov";
    if (base::FeatureList::IsEnabled(kMovHybridFragmented) &&
        MuxerHasMovFlag(format_context_->oformat, "hybrid_fragmented")) {
      flags += "+hybrid_fragmented";
    }
    av_dict_set(&options, "movflags", flags.c_str(), 0);
  }
  const int result = avformat_write_header(format_context_, &options);
  av_dict_free(&options);
  if (result < 0) {
    LOG(ERROR) << "Write header failed with code: " << result << " msg: " << ErrorText(result);
    header_written_ = false;
    SetStateAndNotify(StreamState::kError, StreamStats::ErrorType::kWriteHeaderFailed);
    return false;
  }
  VLOG(1) << "Header written to [" << log_url_ << "].";
  header_written_ = true;
  SetStateAndNotify(StreamState::kStreaming);
  stats_source_ = CreateFFmpegStreamStats(format_context_, url_, &audio_bitrate_estimator_,
                                          &video_bitrate_estimator_, &rtmp_connection_);
  return true;
}

int FFmpegMuxer::WriteFrame(AVPacket* packet) {
  TRACE_EVENT0("event", "FFmpegMuxer::WriteFrame");
  ScopedFFmpegTimingMuxer timing(timing_muxer_id_);
  FFmpegTimingEvent event;
  event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kWriteFrame);
  const AVIOContext* io = format_context_->pb;
  if (timing_muxer_id_) {
    event.io_bytes = io ? io->bytes_written : 0;
    event.avio_buffer_bytes = static_cast<int32_t>(AVIOBufferBytes());
    if (packet) {
      const AVStream* stream = format_context_->streams[packet->stream_index];
      event.bytes = packet->size;
      event.track = static_cast<int16_t>(packet->stream_index);
      event.media_type = stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? 9 : 8;
      event.keyframe = packet->flags & AV_PKT_FLAG_KEY;
      event.pts_us = ConvertFromTimeBase(stream->time_base, packet->pts).InMicroseconds();
      event.dts_us = ConvertFromTimeBase(stream->time_base, packet->dts).InMicroseconds();
    }
  }
  const base::TimeTicks start = base::TimeTicks::Now();
  const int result = av_interleaved_write_frame(format_context_, packet);
  const base::TimeTicks end = base::TimeTicks::Now();
  base::UmaHistogramCustomMicrosecondsTimes("streamcore.FFmpegMuxer.WriteFrameMicros", end - start,
                                            base::Microseconds(1), base::Seconds(5), 11);
  if (timing_muxer_id_) {
    event.ticks_us = (start - base::TimeTicks()).InMicroseconds();
    event.end_ticks_us = (end - base::TimeTicks()).InMicroseconds();
    event.result = result;
    event.end_io_bytes = io ? io->bytes_written : 0;
    event.end_avio_buffer_bytes = static_cast<int32_t>(AVIOBufferBytes());
    RecordTimingEvent(event);
  }
  return result;
}

void FFmpegMuxer::RecordTimingEvent(FFmpegTimingEvent event) const {
  if (!timing_muxer_id_)
    return;
  event.muxer_id = timing_muxer_id_;
  event.audio_queue_depth = static_cast<uint32_t>(AudioQueueDepth());
  event.video_queue_depth = static_cast<uint32_t>(VideoQueueDepth());
  RecordFFmpegTimingEvent(event);
}

void FFmpegMuxer::SetStateAndNotify(StreamState state,
                                    std::optional<StreamStats::ErrorType> error) {
  if (state == StreamState::kStopped || state == StreamState::kError)
    stats_.Reset();
  state_ = state;
  stats_.state = state;
  if (error)
    stats_.error_type = error;
  if (stats_callback_)
    stats_callback_.Run(stats_);
}

bool FFmpegMuxer::TryFetchStats(StreamStats* stats) {
  if (!stats_source_) {
    stats->Reset();
    return false;
  }
  const base::TimeTicks now = base::TimeTicks::Now();
  if (now - stats->last_update < min_stats_update_interval_)
    return false;
  stats->last_update = now;
  stats_source_->FetchAllStats(stats);
  return true;
}

size_t FFmpegMuxer::AudioQueueDepth() const {
  size_t depth = 0;
  for (const auto& track : audio_streams_)
    depth += track ? track->frames.size() : 0;
  return depth;
}

size_t FFmpegMuxer::VideoQueueDepth() const {
  size_t depth = 0;
  for (const auto& track : video_streams_)
    depth += track ? track->frames.size() : 0;
  return depth;
}

int64_t FFmpegMuxer::AVIOBufferBytes() const {
  if (!format_context_ || !format_context_->pb)
    return 0;
  return format_context_->pb->buf_ptr - format_context_->pb->buffer;
}

// ---- The packet path ----

void FFmpegMuxer::OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> packet,
                                 scoped_refptr<FrameTracker> frame_tracker,
                                 IdType<Muxer> id) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "FFmpegMuxer::OnEncodedVideo");
  CHECK(packet);
  CHECK(frame_tracker);
  const int track = id.value();
  CHECK_GE(track, 0);
  CHECK_LT(static_cast<size_t>(track), video_streams_.size());
  if (timing_muxer_id_) {
    FFmpegTimingEvent event;
    event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kEncodedVideoReceived);
    if (frame_tracker->has_frame_rendered_timestamp()) {
      event.source_ticks_us =
          (frame_tracker->frame_rendered_timestamp() - base::TimeTicks()).InMicroseconds();
    }
    event.pts_us = packet->presentation_timestamp.InMicroseconds();
    event.dts_us =
        packet->decode_timestamp.value_or(packet->presentation_timestamp).InMicroseconds();
    event.bytes = packet->data ? static_cast<int64_t>(packet->data->size()) : 0;
    event.track = static_cast<int16_t>(track);
    event.media_type = 9;
    event.keyframe = packet->key_frame;
    RecordTimingEvent(event);
  }
  if (video_streams_[track])
    CHECK_EQ(video_streams_[track]->source_encoder_id, packet->source_encoder_id);
  if (shutdown_oracle_.IsShuttingDown()) {
    ++video_frames_dropped_on_shutdown_;
    frame_tracker->frame_skipped();
    return;
  }
  if (!packet->data || packet->data->size() == 0) {
    frame_tracker->frame_skipped();
    return;
  }
  // Without container streams (no protocol) nothing can be written.
  if (!format_context_) {
    frame_tracker->frame_skipped();
    return;
  }
  if (!all_video_streams_created_) {
    std::optional<base::TimeDelta> first_key_time;
    for (const auto& other : video_streams_) {
      if (!other || other->frames.empty())
        continue;
      CHECK(other->frames.front().is_keyframe);
      if (first_key_time)
        CHECK_EQ(*first_key_time, other->frames.front().encoder_produced_pts);
      first_key_time = other->frames.front().encoder_produced_pts;
    }
    if (first_key_time && packet->presentation_timestamp < *first_key_time) {
      frame_tracker->frame_skipped();
      return;
    }
  }
  if (!video_streams_[track])
    AddVideoTrack(*packet, track);

  frame_tracker->enqueued_for_muxing();
  EncodedFrame frame;
  frame.frame_tracker = frame_tracker;
  frame.data = packet->data;
  frame.pre_encode_timestamp = frame_tracker->has_frame_rendered_timestamp()
                                   ? frame_tracker->frame_rendered_timestamp()
                                   : base::TimeTicks();
  frame.encoder_produced_pts = packet->presentation_timestamp;
  frame.encoder_produced_dts = packet->decode_timestamp.value_or(packet->presentation_timestamp);
  frame.is_keyframe = packet->key_frame;
  video_streams_[track]->frames.push_back(std::move(frame));

  if (!(all_audio_streams_created_ && all_video_streams_initialized_)) {
    if (!packet->key_frame)
      return;
    // Realign the video queues on this key frame.
    for (auto& other : video_streams_) {
      if (!other)
        continue;
      while (!other->frames.empty() &&
             !(other->frames.front().is_keyframe &&
               other->frames.front().encoder_produced_pts >= packet->presentation_timestamp)) {
        other->frames.pop_front();
      }
      if (!other->frames.empty())
        CHECK_EQ(other->frames.front().encoder_produced_pts, packet->presentation_timestamp);
    }
    if (!(all_audio_streams_created_ && all_video_streams_created_))
      return;
    for (auto& other : video_streams_) {
      if (other->frames.empty())
        return;
    }
    CHECK(InitializeVideoStreamTimeStamps());
  }
  base::UmaHistogramCounts1M("streamcore.FFmpegMuxer.VideoQueue.Size",
                             static_cast<int>(video_streams_[track]->frames.size()));
  PartiallyFlushQueues();
}

void FFmpegMuxer::AddVideoTrack(const VideoEncoderOutput& packet, int track) {
  TRACE_EVENT1("event", "FFmpegMuxer::AddVideoTrack", "track", track);
  CHECK(packet.key_frame);
  AVStream* stream = uninitialized_av_streams_[track];
  stream->id = 0;
  av_dict_set(&stream->metadata, "title", video_track_settings_[track].name.c_str(), 0);
  const base::TimeDelta duration =
      packet.frame_interval.is_positive() ? packet.frame_interval : base::Microseconds(33333);
  const AVRational rate = av_d2q(1.0 / duration.InSecondsF(), 1001);
  stream->avg_frame_rate = rate;
  stream->time_base = av_inv_q(rate);
  video_frame_duration_ = duration;
  FillAVCodecParametersForVideoCodec(
      stream->codecpar, packet.codec, packet.frame_size, packet.bitrate,
      packet.extra_data ? packet.extra_data->as_vector() : std::vector<uint8_t>());

  TrackStream record;
  record.is_video = true;
  record.track = track;
  record.stream = stream;
  record.source_encoder_id = packet.source_encoder_id;
  video_streams_[track] = std::move(record);
  all_video_streams_created_ =
      std::all_of(video_streams_.begin(), video_streams_.end(), [](const auto& t) { return !!t; });
  if (!all_av_streams_created_ && all_video_streams_created_ && all_audio_streams_created_) {
    all_av_streams_created_ = true;
    InitializeVideoStreamTimeStamps();
  }
  LOG(INFO) << "Added video track: (id: " << stream->id << ")";
  av_dump_format(format_context_, 0, log_url_.c_str(), 1);
}

void FFmpegMuxer::OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> packet,
                                 IdType<Muxer> id) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "FFmpegMuxer::OnEncodedAudio");
  CHECK(packet);
  const int track = id.value();
  CHECK_GE(track, 0);
  CHECK_LT(static_cast<size_t>(track), audio_streams_.size());
  if (timing_muxer_id_) {
    FFmpegTimingEvent event;
    event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kEncodedAudioReceived);
    event.source_ticks_us = (packet->encode_time - base::TimeTicks()).InMicroseconds();
    event.pts_us = event.dts_us = packet->timestamp.InMicroseconds();
    event.bytes = packet->data ? static_cast<int64_t>(packet->data->size()) : 0;
    event.track = static_cast<int16_t>(track);
    event.media_type = 8;
    event.keyframe = true;
    RecordTimingEvent(event);
  }
  CHECK_EQ(packet->params.frames_per_buffer(), kAAC_ExpectedFrameSize);
  if (shutdown_oracle_.IsShuttingDown()) {
    ++audio_frames_dropped_on_shutdown_;
    return;
  }
  if (!format_context_ || !packet->data)
    return;
  if (!audio_streams_[track])
    AddAudioTrack(*packet, track);
  TrackStream& record = *audio_streams_[track];
  if (!all_video_streams_initialized_) {
    while (record.frames.size() >= kMaxAudioFramesBeforeStart)
      record.frames.pop_front();
  }
  EncodedFrame frame;
  frame.data = packet->data;
  frame.pre_encode_timestamp = packet->encode_time;
  frame.encoder_produced_pts = packet->timestamp;
  frame.encoder_produced_dts = packet->timestamp;
  frame.is_keyframe = true;
  record.frames.push_back(std::move(frame));

  if (!all_video_streams_initialized_)
    return;
  if (!record.start) {
    base::TimeDelta offset;
    if (!video_streams_.empty()) {
      const base::TimeTicks video_start = video_streams_[0]->start->first_pre_encode_time;
      while (!record.frames.empty() && record.frames.front().pre_encode_timestamp < video_start)
        record.frames.pop_front();
      // Audio is stamped when it is encoded, after the video key frame was
      // rendered; until a packet that late arrives, wait for it.
      if (record.frames.empty())
        return;
      offset = record.frames.front().pre_encode_timestamp - video_start;
    }
    base::UmaHistogramCustomTimes("streamcore.FFmpegMuxer.AudioOffsetMs", offset,
                                  base::Milliseconds(1), base::Seconds(10), 50);
    LOG(INFO) << "Audio Track " << track << " audio offset (s): " << offset.InSecondsF();
    record.start = StartTimestamps{record.frames.front().encoder_produced_pts - offset,
                                   record.frames.front().pre_encode_timestamp};
    UpdateAllInitialized();
  }
  base::UmaHistogramCounts1M("streamcore.FFmpegMuxer.AudioQueue.Size",
                             static_cast<int>(record.frames.size()));
  PartiallyFlushQueues();
}

void FFmpegMuxer::AddAudioTrack(const EncodedAudioBuffer& packet, int track) {
  TRACE_EVENT1("event", "FFmpegMuxer::AddAudioTrack", "track", track);
  CHECK_EQ(packet.params.sample_rate(), kAAC_DefaultSampleRate);
  CHECK_EQ(packet.params.channels(), 2);
  const size_t index = video_track_settings_.size() + static_cast<size_t>(track);
  AVStream* stream = uninitialized_av_streams_[index];
  stream->time_base = AVRational{1, packet.params.sample_rate()};
  audio_frame_duration_ =
      base::Microseconds(int64_t{kAAC_ExpectedFrameSize} * 1000000 / packet.params.sample_rate());
  stream->id = static_cast<int>(index);
  av_dict_set(&stream->metadata, "title", audio_track_settings_[track].name.c_str(), 0);
  const int64_t bitrate = packet.options.bitrate.value_or(160000);
  FillAVCodecParametersForAAC(
      stream->codecpar, bitrate,
      packet.extra_data ? packet.extra_data->as_vector() : std::vector<uint8_t>());

  TrackStream record;
  record.track = track;
  record.stream = stream;
  audio_streams_[track] = std::move(record);
  all_audio_streams_created_ =
      std::all_of(audio_streams_.begin(), audio_streams_.end(), [](const auto& t) { return !!t; });
  if (all_audio_streams_created_ && !all_av_streams_created_ && all_video_streams_created_) {
    all_av_streams_created_ = true;
    InitializeVideoStreamTimeStamps();
  }
  av_dump_format(format_context_, 0, log_url_.c_str(), 1);
  LOG(INFO) << "Added audio track to muxer: (id: " << stream->id << " track: " << track
            << " params: " << packet.params.AsHumanReadableString() << " bitrate: " << bitrate
            << ")";
}

bool FFmpegMuxer::InitializeVideoStreamTimeStamps() {
  if (!all_audio_streams_created_ || !all_video_streams_created_)
    return false;
  if (!video_streams_.empty()) {
    for (const auto& track : video_streams_) {
      if (track->frames.empty())
        return false;
      CHECK(track->frames.front().is_keyframe);
      const EncodedFrame& first = video_streams_[0]->frames.front();
      if (track->frames.front().encoder_produced_pts != first.encoder_produced_pts ||
          track->frames.front().pre_encode_timestamp != first.pre_encode_timestamp) {
        return false;
      }
    }
    const EncodedFrame& first = video_streams_[0]->frames.front();
    for (auto& track : video_streams_)
      track->start = StartTimestamps{first.encoder_produced_pts, first.pre_encode_timestamp};
  }
  TRACE_EVENT_INSTANT0("event", "FFmpegMuxer::VideoStreamsInitialized", TRACE_EVENT_SCOPE_THREAD);
  all_video_streams_initialized_ = true;
  UpdateAllInitialized();
  return true;
}

void FFmpegMuxer::UpdateAllInitialized() {
  if (!all_av_streams_created_)
    return;
  bool all = true;
  for (const auto& track : video_streams_)
    all = all && track->start.has_value();
  for (const auto& track : audio_streams_)
    all = all && track->start.has_value();
  all_av_streams_initialized_ = all;
}

bool FFmpegMuxer::AllTracksStarted() const {
  return all_av_streams_initialized_;
}

bool FFmpegMuxer::HasAVFramesToFlush() const {
  if (!AllTracksStarted())
    return false;
  auto queued = [](const auto& track) { return track && track->start && !track->frames.empty(); };
  return std::any_of(video_streams_.begin(), video_streams_.end(), queued) ||
         std::any_of(audio_streams_.begin(), audio_streams_.end(), queued);
}

bool FFmpegMuxer::PartiallyFlushQueues() {
  TRACE_EVENT0("event", "FFmpegMuxer::PartiallyFlushQueues");
  if (state_ == StreamState::kUnknown || state_ == StreamState::kStopped) {
    LOG(INFO) << "Won't flush. Invalid state: " << StreamStateToString(state_);
    return false;
  }
  if (state_ == StreamState::kError)
    return false;
  bool ok = true;
  while (HasAVFramesToFlush()) {
    if (!FlushNextFrame()) {
      ok = false;
      break;
    }
  }
  if (stats_callback_ && TryFetchStats(&stats_))
    stats_callback_.Run(stats_);
  return ok;
}

bool FFmpegMuxer::FlushNextFrame() {
  TRACE_EVENT0("event", "FFmpegMuxer::FlushNextFrame");
  ScopedFFmpegTimingMuxer timing(timing_muxer_id_);
  if (!header_written_ && !InitFormatContext())
    return false;
  if (state_ != StreamState::kStreaming)
    return false;

  TrackStream* best = nullptr;
  int64_t best_dts = 0;
  int64_t best_pts = 0;
  auto consider = [&](std::optional<TrackStream>& candidate) {
    CHECK(candidate);
    if (!candidate->start || candidate->frames.empty())
      return;
    const EncodedFrame& front = candidate->frames.front();
    const AVRational time_base = candidate->stream->time_base;
    const int64_t dts = ConvertToTimeBase(
        time_base, front.encoder_produced_dts - candidate->start->first_presentation_time);
    if (!best || dts < best_dts) {
      best = &*candidate;
      best_dts = dts;
      best_pts = ConvertToTimeBase(
          time_base, front.encoder_produced_pts - candidate->start->first_presentation_time);
    }
  };
  for (auto& track : video_streams_)
    consider(track);
  for (auto& track : audio_streams_)
    consider(track);
  if (!best)
    return true;

  EncodedFrame frame = std::move(best->frames.front());
  best->frames.pop_front();
  base::TimeDelta duration;
  BitrateEstimator* estimator;
  if (best->is_video) {
    frame.frame_tracker->dequeued_for_muxing();
    duration = video_frame_duration_;
    estimator = &video_bitrate_estimator_;
  } else {
    duration = audio_frame_duration_;
    estimator = &audio_bitrate_estimator_;
  }
  const AVRational time_base = best->stream->time_base;
  const int64_t dts = EnsurePacketDTSIsMonotonic(*best, best_dts, frame);
  best->prev_dts = dts;
  best->prev_encoder_dts = frame.encoder_produced_dts;

  AVPacket* packet = av_packet_alloc();
  CHECK(packet);
  packet->stream_index = best->stream->index;
  // Referred to, not copied: libavformat copies what it keeps.
  packet->data = frame.data->front();
  packet->size = static_cast<int>(frame.data->size());
  packet->pts = best_pts;
  packet->dts = dts;
  packet->time_base = time_base;
  packet->duration = ConvertToTimeBase(time_base, duration);
  if (!best->is_video || frame.is_keyframe)
    packet->flags |= AV_PKT_FLAG_KEY;
  estimator->Update(base::TimeTicks::Now(), packet->size);

  bool ok = true;
  if (const int stored = format_context_->pb ? format_context_->pb->error : 0; stored < 0) {
    LOG(ERROR) << "FFmpeg context indicates a stored error: " << ErrorText(stored);
    StreamStats::ErrorType type = StreamStats::ErrorType::kStoredIOError;
    if (stored == AVERROR(EPIPE)) {
      type = StreamStats::ErrorType::kConnectionClosed;
    } else if (!IsInTest()) {
      base::Value::Dict context;
      context.Set("error", stored);
      context.Set("errorString", ErrorText(stored));
      crashpad::SendErrorReport(Error::Severity::kError, "FFmpeg context indicates a stored error.",
                                base::Value(std::move(context)));
    }
    SetStateAndNotify(StreamState::kError, type);
    ok = false;
  } else if (const int result = WriteFrame(packet); result < 0) {
    LOG(WARNING) << "Failed to write frame. Error was: " << ErrorText(result);
    SetStateAndNotify(StreamState::kError, StreamStats::ErrorType::kWriteFailed);
    ok = false;
  } else {
    if (frame.frame_tracker)
      frame.frame_tracker->frame_muxed();
    if (best->is_video || video_streams_.empty())
      rtmp_connection_.last_packet_dts = ConvertFromTimeBase(time_base, dts);
  }
  av_packet_free(&packet);
  return ok;
}

int64_t FFmpegMuxer::EnsurePacketDTSIsMonotonic(TrackStream& track,
                                                int64_t dts,
                                                const EncodedFrame& frame) {
  if (!track.prev_dts || *track.prev_dts < dts) {
    track.invalid_dts_count = 0;
    return dts;
  }
  const bool non_strict = (format_context_->oformat->flags & AVFMT_TS_NONSTRICT) != 0;
  if (non_strict && *track.prev_dts == dts) {
    track.invalid_dts_count = 0;
    return dts;
  }
  const bool expected = track.is_video && track.prev_encoder_dts < frame.encoder_produced_dts &&
                        *track.prev_dts == dts;
  if (!expected && !IsInTest()) {
    const std::string text =
        "Application provided invalid, non monotonically increasing dts to muxer " + log_url_ +
        " in " + (track.is_video ? "video" : "audio") + " stream index " +
        std::to_string(track.stream->index) + " id " + std::to_string(track.stream->id) + " : " +
        std::to_string(*track.prev_dts) + "  " + std::to_string(dts);
    LOG(ERROR) << text;
    if (g_reported_invalid_dts.fetch_add(1) < kMaxReportedInvalidDts) {
      base::Value::Dict context;
      context.Set("error_message", text);
      context.Set("strict_monotonic_dts_mode", !non_strict);
      context.Set("frame.is_keyframe", frame.is_keyframe);
      context.Set("frame.size", std::to_string(frame.data->size()));
      crashpad::SendErrorReport(Error::Severity::kError,
                                "Application provided invalid, non monotonically increasing dts "
                                "to muxer",
                                base::Value(std::move(context)));
    }
  }
  const int64_t corrected = non_strict ? *track.prev_dts : *track.prev_dts + 1;
  base::UmaHistogramBoolean(track.is_video ? "streamcore.FFmpegMuxer.Video.PacketDtsFixed"
                                           : "streamcore.FFmpegMuxer.Audio.PacketDtsFixed",
                            true);
  ++track.invalid_dts_count;
  if (!non_strict) {
    base::UmaHistogramCustomCounts("streamcore.FFmpegMuxer.ConcurrentInvalidPacketDtsValues",
                                   track.invalid_dts_count, 1, 100, 50);
  }
  return corrected;
}

void FFmpegMuxer::Flush(std::optional<IdType<Muxer>>) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  FlushQueues();
}

void FFmpegMuxer::FlushQueues() {
  TRACE_EVENT0("event", "FFmpegMuxer::FlushQueues");
  if (state_ != StreamState::kStreaming)
    return;
  while (HasAVFramesToFlush()) {
    if (!FlushNextFrame())
      break;
  }
  if (state_ == StreamState::kError)
    return;
  if (const int result = WriteFrame(nullptr); result < 0) {
    LOG(ERROR) << "Failed to flush frame. Error was: " << ErrorText(result);
    SetStateAndNotify(StreamState::kError, StreamStats::ErrorType::kFinalFlushFailed);
    return;
  }
  if (stats_callback_ && TryFetchStats(&stats_)) {
    if (stats_.state != state_) {
      LOG(INFO) << "FFmpeg stats returned a different state!";
      stats_.state = state_;
    }
    stats_callback_.Run(stats_);
  }
}

}  // namespace streamcore
