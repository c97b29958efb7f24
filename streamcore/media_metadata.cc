// Copyright Orvo Studio authors.
#include "streamcore/media_metadata.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

#include "base/check.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/pixdesc.h>
}

namespace streamcore {

namespace {

// Shown for FIFOs, sockets and devices: FFmpeg would block on a FIFO with
// no writer, or read a device without end.
constexpr char kNotARegularFile[] = "Not a regular file";

struct FormatContextCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using ScopedFormatContext = std::unique_ptr<AVFormatContext, FormatContextCloser>;

std::string CodecName(AVCodecID id) {
  // The descriptor's name, as FFmpeg's own tools show it ("mp3", not the
  // decoder's "mp3float"); none for AV_CODEC_ID_NONE.
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
  return descriptor && descriptor->name ? std::string(descriptor->name) : std::string();
}

std::optional<double> RateOf(AVRational rate) {
  if (rate.num >= 1 && rate.den >= 1)
    return av_q2d(rate);
  return std::nullopt;
}

std::optional<base::TimeDelta> DurationOf(const AVStream& stream, const AVFormatContext& context) {
  if (stream.duration != AV_NOPTS_VALUE && stream.time_base.num > 0 && stream.time_base.den > 0) {
    const base::TimeDelta duration = ConvertFromTimeBase(stream.time_base, stream.duration);
    // av_rescale_q answers INT64_MIN for a value that does not fit: that is no
    // duration, not the earliest possible one.
    if (!duration.is_min())
      return duration;
  }
  // The container's duration is already in microseconds (AV_TIME_BASE).
  if (context.duration != AV_NOPTS_VALUE)
    return base::Microseconds(context.duration);
  return std::nullopt;
}

MediaMetadata::VideoTrack MakeVideoTrack(const AVStream& stream, const AVFormatContext& context) {
  const AVCodecParameters& parameters = *stream.codecpar;
  MediaMetadata::VideoTrack track;
  track.index = stream.index;
  track.size = {std::max(parameters.width, 0), std::max(parameters.height, 0)};
  if (parameters.format >= 0) {
    // Null for a number outside FFmpeg's table, which a file may carry.
    const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters.format));
    if (name)
      track.pixel_format = name;
  }
  track.encoding = CodecName(parameters.codec_id);
  track.frame_rate = RateOf(stream.avg_frame_rate);
  if (!track.frame_rate)
    track.frame_rate = RateOf(stream.r_frame_rate);
  track.duration = DurationOf(stream, context);
  track.frames = MediaMetadata::CountFrames(stream.nb_frames, track.duration, track.frame_rate);
  return track;
}

MediaMetadata::AudioTrack MakeAudioTrack(const AVStream& stream) {
  const AVCodecParameters& parameters = *stream.codecpar;
  MediaMetadata::AudioTrack track;
  track.index = stream.index;
  track.encoding = CodecName(parameters.codec_id);
  if (parameters.sample_rate >= 1)
    track.sample_rate = parameters.sample_rate;
  if (parameters.ch_layout.nb_channels >= 1)
    track.channels = parameters.ch_layout.nb_channels;
  // A longer description is cut at the buffer; the buffer always ends in a
  // terminating zero.
  char layout[128] = {};
  if (av_channel_layout_describe(&parameters.ch_layout, layout, sizeof(layout)) >= 0) {
    track.channel_layout = layout;
  }
  return track;
}

}  // namespace

class MediaMetadata::Impl {
 public:
  explicit Impl(ScopedFormatContext context) : context_(std::move(context)) {}

  // Declared first so the format context is closed last.
  ScopedFormatContext context_;
  std::vector<VideoTrack> video_tracks_;
  std::vector<AudioTrack> audio_tracks_;
};

// static
base::expected<MediaMetadata, std::string> MediaMetadata::Open(const base::FilePath& path) {
  // Refuse anything but a regular file before FFmpeg sees it: opening a FIFO
  // blocks until a writer comes, and a device may never end.
  struct stat info = {};
  if (stat(path.value().c_str(), &info) != 0) {
    return base::unexpected(AVErrorToString(AVERROR(errno)));
  }
  if (S_ISDIR(info.st_mode))
    return base::unexpected(AVErrorToString(AVERROR(EISDIR)));
  if (!S_ISREG(info.st_mode))
    return base::unexpected(std::string(kNotARegularFile));

  // The path is a file name, never a URL: "file:" keeps FFmpeg from reading
  // "concat:...", "http:..." or "subfile:..." as protocols, and the white list
  // holds every file the container refers to (playlists, image sequences) to
  // the local file system as well.
  const std::string url = "file:" + path.value();
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* raw_context = nullptr;
  int result = avformat_open_input(&raw_context, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  // On failure FFmpeg has freed the context and closed the file itself.
  if (result < 0)
    return base::unexpected(AVErrorToString(result));
  ScopedFormatContext context(raw_context);

  result = avformat_find_stream_info(context.get(), nullptr);
  if (result < 0)
    return base::unexpected(AVErrorToString(result));

  auto impl = std::make_unique<Impl>(std::move(context));
  const AVFormatContext& format = *impl->context_;
  for (unsigned int i = 0; i < format.nb_streams; ++i) {
    const AVStream& stream = *format.streams[i];
    switch (stream.codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO:
        impl->video_tracks_.push_back(MakeVideoTrack(stream, format));
        break;
      case AVMEDIA_TYPE_AUDIO:
        impl->audio_tracks_.push_back(MakeAudioTrack(stream));
        break;
      default:
        break;
    }
  }
  return MediaMetadata(std::move(impl));
}

// static
uint64_t MediaMetadata::CountFrames(int64_t stored_frames,
                                    std::optional<base::TimeDelta> duration,
                                    std::optional<double> frame_rate) {
  if (stored_frames > 0)
    return static_cast<uint64_t>(stored_frames);
  if (!duration || !frame_rate || !(*frame_rate > 0))
    return 0;
  const double product = *frame_rate * duration->InSecondsF();
  if (!std::isfinite(product) || product <= 0)
    return 0;
  const double rounded = std::round(product);  // Halves away from zero.
  if (rounded < 1)
    return 1;
  // Both values come from the file; their product may pass 2^64, which a
  // conversion cannot represent.
  constexpr double kTwoToThe64 = 18446744073709551616.0;
  if (rounded >= kTwoToThe64)
    return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(rounded);
}

MediaMetadata::MediaMetadata(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MediaMetadata::MediaMetadata(MediaMetadata&& other) = default;
MediaMetadata& MediaMetadata::operator=(MediaMetadata&& other) = default;
MediaMetadata::~MediaMetadata() = default;

const std::vector<MediaMetadata::VideoTrack>& MediaMetadata::video_tracks() const {
  CHECK(impl_) << "MediaMetadata used after it was moved from";
  return impl_->video_tracks_;
}

const std::vector<MediaMetadata::AudioTrack>& MediaMetadata::audio_tracks() const {
  CHECK(impl_) << "MediaMetadata used after it was moved from";
  return impl_->audio_tracks_;
}

int MediaMetadata::video_track_count() const {
  return static_cast<int>(video_tracks().size());
}

int MediaMetadata::audio_track_count() const {
  return static_cast<int>(audio_tracks().size());
}

const MediaMetadata::VideoTrack* MediaMetadata::video_track(int i) const {
  const auto& tracks = video_tracks();
  if (i < 0 || static_cast<size_t>(i) >= tracks.size())
    return nullptr;
  return &tracks[static_cast<size_t>(i)];
}

const MediaMetadata::AudioTrack* MediaMetadata::audio_track(int i) const {
  const auto& tracks = audio_tracks();
  if (i < 0 || static_cast<size_t>(i) >= tracks.size())
    return nullptr;
  return &tracks[static_cast<size_t>(i)];
}

MediaMetadata::Size MediaMetadata::size(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->size : Size();
}

std::optional<base::TimeDelta> MediaMetadata::duration(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->duration : std::nullopt;
}

std::optional<double> MediaMetadata::frame_rate(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->frame_rate : std::nullopt;
}

std::string MediaMetadata::pixel_format(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->pixel_format : std::string();
}

std::string MediaMetadata::encoding(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->encoding : std::string();
}

uint64_t MediaMetadata::frames(int i) const {
  const VideoTrack* track = video_track(i);
  return track ? track->frames : 0;
}

std::string MediaMetadata::audio_encoding(int i) const {
  const AudioTrack* track = audio_track(i);
  return track ? track->encoding : std::string();
}

std::optional<int32_t> MediaMetadata::sample_rate(int i) const {
  const AudioTrack* track = audio_track(i);
  return track ? track->sample_rate : std::nullopt;
}

std::string MediaMetadata::channel_layout(int i) const {
  const AudioTrack* track = audio_track(i);
  return track ? track->channel_layout : std::string();
}

std::optional<int32_t> MediaMetadata::channels(int i) const {
  const AudioTrack* track = audio_track(i);
  return track ? track->channels : std::nullopt;
}

std::optional<base::TimeDelta> MediaMetadata::pts_for_frame(int i, uint64_t n) const {
  const VideoTrack* track = video_track(i);
  if (!track || !track->duration || n >= track->frames)
    return std::nullopt;
  const double fraction = static_cast<double>(n) / static_cast<double>(track->frames);
  // Microseconds() of a double truncates and saturates; an unbounded
  // duration times frame 0 (NaN) is 0.
  return base::Microseconds(track->duration->InMicrosecondsF() * fraction);
}

std::optional<uint64_t> MediaMetadata::nearest_frame_for_pts(int i, base::TimeDelta t) const {
  const VideoTrack* track = video_track(i);
  if (!track || !track->duration || !track->duration->is_positive() || track->frames == 0) {
    return std::nullopt;
  }
  const double frames = static_cast<double>(track->frames);
  const double ratio = t.InMicrosecondsF() / track->duration->InMicrosecondsF();
  const double frame = std::ceil(frames * ratio - 0.5);
  // NaN only for an unbounded time in an unbounded track: no position is
  // meaningful there, so the first frame.
  if (std::isnan(frame) || frame <= 0)
    return 0;
  const uint64_t last = track->frames - 1;
  // Compared as doubles before converting: a count near 2^64 rounds up as a
  // double, and converting a value past the range is undefined.
  if (frame >= static_cast<double>(last))
    return last;
  return static_cast<uint64_t>(frame);
}

}  // namespace streamcore
