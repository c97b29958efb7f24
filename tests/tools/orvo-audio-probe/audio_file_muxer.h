// Copyright Orvo Studio authors.
#ifndef TESTS_TOOLS_ORVO_AUDIO_PROBE_AUDIO_FILE_MUXER_H_
#define TESTS_TOOLS_ORVO_AUDIO_PROBE_AUDIO_FILE_MUXER_H_

// Writes the encoded audio it receives into an audio-only FLV file, for
// ffprobe to check. Video is refused. Threading: any thread (one lock).

#include <string>

#include "base/synchronization/lock.h"
#include "streamcore/muxer.h"

struct AVFormatContext;
struct AVStream;

namespace orvo_audio_probe {

class AudioFileMuxer : public streamcore::Muxer {
 public:
  explicit AudioFileMuxer(std::string path);
  ~AudioFileMuxer() override;

  void OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> encoded_data,
                      scoped_refptr<streamcore::FrameTracker> frame_tracker,
                      IdType<streamcore::Muxer> id) override;
  void OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> encoded_data,
                      IdType<streamcore::Muxer> id) override;
  void Flush(std::optional<IdType<streamcore::Muxer>> id) override;

  // Writes the trailer; false when anything failed.
  bool Close();
  int packets() const { return packets_; }

 private:
  bool OpenLocked(const streamcore::EncodedAudioBuffer& first);

  const std::string path_;
  base::Lock lock_;
  AVFormatContext* context_ = nullptr;
  AVStream* stream_ = nullptr;
  bool failed_ = false;
  bool closed_ = false;
  int packets_ = 0;
};

}  // namespace orvo_audio_probe

#endif  // TESTS_TOOLS_ORVO_AUDIO_PROBE_AUDIO_FILE_MUXER_H_
