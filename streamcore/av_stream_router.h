// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AV_STREAM_ROUTER_H_
#define STREAMCORE_AV_STREAM_ROUTER_H_

// The Muxer between the encoder frame sinks and the outputs: copies each
// encoded packet (by reference, never the bytes) to every output track
// mapped to its sender, each under the track's own identifier, and passes
// flushes on. The outputs controller owns the one router of the process and
// replaces the whole mapping whenever an output starts or stops.
//
// Guarantees: unmapped packets and flushes are dropped silently. Each video
// target gets its own fork of the frame tracker. Once SetMuxerMapping()
// returns, no call through the old mapping is still running, so a target
// removed by it may be destroyed.
//
// Threading: OnEncoded*() and Flush() from any number of encoder threads at
// once (shared hold); SetMuxerMapping() on the controller's thread
// (exclusive hold). Targets are called synchronously under the shared hold:
// they return quickly and never call SetMuxerMapping() from inside.
// Ownership: targets are not owned; they stay valid while mapped.

#include <map>
#include <optional>
#include <set>
#include <shared_mutex>

#include "streamcore/muxer.h"

namespace streamcore {

class AVStreamRouter : public Muxer {
 public:
  struct MuxerMapping {
    Muxer* target_muxer;  // Not owned.
    IdType<Muxer> track_id;

    friend bool operator<(const MuxerMapping& a, const MuxerMapping& b) {
      if (a.target_muxer != b.target_muxer)
        return std::less<Muxer*>()(a.target_muxer, b.target_muxer);
      return a.track_id < b.track_id;
    }
  };
  using Mapping = std::map<IdType<Muxer>, std::set<MuxerMapping>>;

  AVStreamRouter();
  AVStreamRouter(const AVStreamRouter&) = delete;
  AVStreamRouter& operator=(const AVStreamRouter&) = delete;
  ~AVStreamRouter() override;

  // Replaces the current mapping as a whole.
  void SetMuxerMapping(Mapping mapping);

  void OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> encoded_data,
                      scoped_refptr<FrameTracker> frame_tracker, IdType<Muxer> id) override;
  void OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> encoded_data,
                      IdType<Muxer> id) override;
  void Flush(std::optional<IdType<Muxer>> id) override;

 private:
  std::shared_mutex lock_;
  Mapping mapping_;  // Guarded by `lock_`.
};

}  // namespace streamcore

#endif  // STREAMCORE_AV_STREAM_ROUTER_H_
