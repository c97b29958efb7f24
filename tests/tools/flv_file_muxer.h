// Copyright Orvo Studio authors.
#ifndef TESTS_TOOLS_FLV_FILE_MUXER_H_
#define TESTS_TOOLS_FLV_FILE_MUXER_H_

// A Muxer for the encoder harness that writes one H.264 + AAC stream to an
// FLV file with libavformat, so ffprobe can check what the encoders made.
// The file's header needs both codec descriptions, so packets are held
// until the first video and the first audio packet have arrived.
//
// Threading: any thread (one lock). Ownership: owned by the harness; must
// outlive its place in the router's mapping.

#include <deque>
#include <string>

#include "base/synchronization/lock.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/muxer.h"
#include "streamcore/video_encoder.h"

struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace tools {

class FlvFileMuxer : public streamcore::Muxer {
 public:
  explicit FlvFileMuxer(std::string path);
  ~FlvFileMuxer() override;

  void OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> encoded_data,
                      scoped_refptr<streamcore::FrameTracker> frame_tracker,
                      IdType<streamcore::Muxer> id) override;
  void OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> encoded_data,
                      IdType<streamcore::Muxer> id) override;
  void Flush(std::optional<IdType<streamcore::Muxer>> id) override;

  // Writes what is held and the trailer; false when anything failed.
  bool Close();

 private:
  struct Held {
    scoped_refptr<const streamcore::VideoEncoderOutput> video;
    scoped_refptr<const streamcore::EncodedAudioBuffer> audio;
  };

  bool OpenLocked();
  bool WriteLocked(const Held& held);

  const std::string path_;
  base::Lock lock_;
  AVFormatContext* context_ = nullptr;
  AVStream* video_stream_ = nullptr;
  AVStream* audio_stream_ = nullptr;
  scoped_refptr<const streamcore::VideoEncoderOutput> first_video_;
  scoped_refptr<const streamcore::EncodedAudioBuffer> first_audio_;
  std::deque<Held> held_;
  bool header_written_ = false;
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace tools

#endif  // TESTS_TOOLS_FLV_FILE_MUXER_H_
