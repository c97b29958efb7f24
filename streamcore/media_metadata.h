// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MEDIA_METADATA_H_
#define STREAMCORE_MEDIA_METADATA_H_

// The container metadata of one media file, read with FFmpeg's demuxer: its
// video tracks (size, duration, frame rate, pixel format, codec, frame count)
// and audio tracks (codec, sample rate, channels, channel layout), and the
// mapping between frame numbers and presentation times of a video track. It
// neither decodes nor plays anything.
//
// Guarantees: Open() never stops the process on a bad file. It opens local
// regular files only: a path is never read as an FFmpeg URL (no network, no
// "concat:" or other protocol), and a FIFO or device is refused before
// anything blocks on it; files a container refers to are opened only from
// the local file system. A missing, unreadable, damaged or unknown file gives
// FFmpeg's error text for the failure, and nothing stays open. A file
// without video or audio streams gives empty track lists. Probing is bounded
// by FFmpeg's default probe size and analysis duration. The accessors take
// any ordinal and answer an empty value (0x0, 0, "", absent) for a track
// that does not exist.
//
// Threading: Open() reads and probes the file synchronously on the calling
// thread, which may take a while for a large file: keep it off the UI
// thread. The object has no thread of its own; use it from one sequence at a
// time.
//
// Ownership: a move-only value. It keeps the file open for its own life and
// closes it when destroyed. A moved-from object must not be used.
//
//   auto metadata = streamcore::MediaMetadata::Open(path);
//   if (!metadata.has_value()) {
//     LOG(WARNING) << "Cannot read " << path << ": " << metadata.error();
//     return;
//   }
//   std::optional<base::TimeDelta> pts = metadata->pts_for_frame(0, 42);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/time/time.h"
#include "base/types/expected.h"

namespace streamcore {

class MediaMetadata {
 public:
  // A picture size in pixels; both values are at least 0.
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };

  struct VideoTrack {
    // The stream's index in the container, not its ordinal among the video
    // tracks.
    int32_t index = 0;
    Size size;
    // FFmpeg's name of the pixel format ("yuv420p"); empty when unknown.
    std::string pixel_format;
    // FFmpeg's name of the codec ("h264"); empty when there is none.
    std::string encoding;
    // Frames per second: the average frame rate, else the real base rate.
    std::optional<double> frame_rate;
    // The stream's duration, else the container's.
    std::optional<base::TimeDelta> duration;
    // Stored by the container, else estimated (CountFrames()); 0 when unknown.
    uint64_t frames = 0;
  };

  struct AudioTrack {
    int32_t index = 0;
    std::string encoding;
    std::optional<int32_t> sample_rate;
    std::optional<int32_t> channels;
    // FFmpeg's description of the layout ("stereo", "5.1(side)"), at most 127
    // characters; empty when it cannot be described.
    std::string channel_layout;
  };

  // Opens and probes the file; on failure FFmpeg's text for the error.
  static base::expected<MediaMetadata, std::string> Open(const base::FilePath& path);

  // The frame count of a video track: `stored_frames` when the container
  // gives a count above 0; otherwise frame rate x duration in seconds,
  // rounded to the nearest integer (halves away from zero) and at least 1,
  // or 0 when that product is not a positive finite number (an unbounded
  // duration gives 0) or either value is unknown. A product beyond the
  // range of the result gives the largest count.
  static uint64_t CountFrames(int64_t stored_frames,
                              std::optional<base::TimeDelta> duration,
                              std::optional<double> frame_rate);

  MediaMetadata(MediaMetadata&& other);
  MediaMetadata& operator=(MediaMetadata&& other);
  MediaMetadata(const MediaMetadata&) = delete;
  MediaMetadata& operator=(const MediaMetadata&) = delete;
  ~MediaMetadata();

  const std::vector<VideoTrack>& video_tracks() const;
  const std::vector<AudioTrack>& audio_tracks() const;
  int video_track_count() const;
  int audio_track_count() const;

  // Video tracks by ordinal.
  Size size(int i) const;
  std::optional<base::TimeDelta> duration(int i) const;
  std::optional<double> frame_rate(int i) const;
  std::string pixel_format(int i) const;
  std::string encoding(int i) const;
  uint64_t frames(int i) const;

  // Audio tracks by ordinal.
  std::string audio_encoding(int i) const;
  std::optional<int32_t> sample_rate(int i) const;
  std::string channel_layout(int i) const;
  std::optional<int32_t> channels(int i) const;

  // The presentation time of frame `n` of video track `i`, duration x
  // (n / frames), truncated to whole microseconds; absent when the track has
  // no duration or `n` is not below its frame count.
  std::optional<base::TimeDelta> pts_for_frame(int i, uint64_t n) const;

  // The frame shown at time `t` of video track `i`: ceil(frames x (t /
  // duration) - 0.5), so an exact half rounds down, limited to 0 ...
  // frames - 1 (an unbounded time is the first or last frame). Absent when
  // the track has no positive duration or no frames.
  std::optional<uint64_t> nearest_frame_for_pts(int i, base::TimeDelta t) const;

 private:
  class Impl;

  explicit MediaMetadata(std::unique_ptr<Impl> impl);

  const VideoTrack* video_track(int i) const;
  const AudioTrack* audio_track(int i) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace streamcore

#endif  // STREAMCORE_MEDIA_METADATA_H_
