// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_RECORDING_MUXER_H_
#define STREAMCORE_TEST_RECORDING_MUXER_H_

// A Muxer for tests that keeps everything it receives, from any thread.

#include <optional>
#include <vector>

#include "base/synchronization/lock.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/muxer.h"
#include "streamcore/video_encoder.h"

namespace streamcore::test {

class RecordingMuxer : public Muxer {
 public:
  struct Video {
    scoped_refptr<const VideoEncoderOutput> data;
    scoped_refptr<FrameTracker> tracker;
    IdType<Muxer> id;
  };
  struct Audio {
    scoped_refptr<const EncodedAudioBuffer> data;
    IdType<Muxer> id;
  };

  void OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> data,
                      scoped_refptr<FrameTracker> tracker, IdType<Muxer> id) override {
    base::AutoLock hold(lock_);
    video_.push_back({std::move(data), std::move(tracker), id});
  }
  void OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> data, IdType<Muxer> id) override {
    base::AutoLock hold(lock_);
    audio_.push_back({std::move(data), id});
  }
  void Flush(std::optional<IdType<Muxer>> id) override {
    base::AutoLock hold(lock_);
    flushes_.push_back(id);
  }

  std::vector<Video> video() const {
    base::AutoLock hold(lock_);
    return video_;
  }
  std::vector<Audio> audio() const {
    base::AutoLock hold(lock_);
    return audio_;
  }
  std::vector<std::optional<IdType<Muxer>>> flushes() const {
    base::AutoLock hold(lock_);
    return flushes_;
  }

 private:
  mutable base::Lock lock_;
  std::vector<Video> video_;
  std::vector<Audio> audio_;
  std::vector<std::optional<IdType<Muxer>>> flushes_;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_RECORDING_MUXER_H_
