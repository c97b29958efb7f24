// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_ENCODED_MEDIA_H_
#define STREAMCORE_TEST_ENCODED_MEDIA_H_

// Test support for muxers: real H.264 (x264) and AAC packets of a few
// seconds, fed to a Muxer in the order encoders deliver them, and ffprobe's
// view of a written file or stream.
//
// Threading: MakeEncodedMedia() needs a task environment on the calling
// thread; the rest is plain.

#include <optional>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/time/time.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/muxer.h"
#include "streamcore/video_encoder.h"

namespace streamcore::test {

struct EncodedMedia {
  // Encoder output as made: presentation times from 0, 30 frames a second,
  // a key frame every second.
  std::vector<scoped_refptr<const VideoEncoderOutput>> video;
  // 1024-frame AAC packets, timestamps from 0.
  std::vector<scoped_refptr<const EncodedAudioBuffer>> audio;
};

// `seconds` of a moving 320x180 picture and a 440 Hz tone.
EncodedMedia MakeEncodedMedia(int seconds);

// Feeds `media` to `muxer` in presentation order (video before audio at
// equal times) on the calling thread: each video packet with a tracker
// rendered as it is fed, each audio packet stamped as encoded 1 ms after
// the first frame was rendered plus its own time. `video_tracks` and
// `audio_tracks` copies go to tracks 0..n-1. Stops after `limit` packets.
void FeedEncodedMedia(const EncodedMedia& media,
                      Muxer& muxer,
                      int video_tracks = 1,
                      int audio_tracks = 1,
                      std::optional<size_t> limit = std::nullopt);

struct ProbedStream {
  std::string codec_type;  // "video" or "audio".
  std::string codec_name;
  int width = 0;
  int height = 0;
  int sample_rate = 0;
  int channels = 0;
  std::vector<int64_t> pts;  // Of its packets, in file order.
  std::vector<int64_t> dts;
  std::vector<double> pts_seconds;
  std::vector<bool> keyframe;
};

struct ProbeResult {
  bool ok = false;  // ffprobe ran and read the file.
  std::string format_name;
  std::vector<ProbedStream> streams;
  const ProbedStream* Find(const std::string& codec_type) const;
};

// ffprobe -show_streams -show_packets of `path_or_url`.
ProbeResult Probe(const std::string& path_or_url);

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_ENCODED_MEDIA_H_
