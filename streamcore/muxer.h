// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MUXER_H_
#define STREAMCORE_MUXER_H_

// The interface of every taker of encoded media: the stream router, the
// outputs, the file and stream muxers and the clip buffer. What `id` names
// depends on the receiver: the sending encoder's identifier at the router,
// the output's track number at an output.
//
// The receiver takes over the references passed in; the encoded data is
// immutable and shared between all receivers, never copied.
// Threading: called on the sender's thread (an encoder thread); receivers
// return quickly and hand work to their own sequence.

#include <optional>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "base/types/id_type.h"

namespace streamcore {

class EncodedAudioBuffer;
class FrameTracker;
class Muxer;
class VideoEncoderOutput;

}  // namespace streamcore

template <typename T>
using IdType = base::IdType<T, int, 0, 1>;

namespace streamcore {

class Muxer {
 public:
  // What a file or stream muxer is told of each track: its name, written as
  // the container stream's title.
  struct VideoTrackSettings {
    std::string name;
  };
  struct AudioTrackSettings {
    std::string name;
  };

  virtual ~Muxer() = default;

  // One encoded video packet of stream `id`, with the tracker of its frame.
  virtual void OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> encoded_data,
                              scoped_refptr<FrameTracker> frame_tracker,
                              IdType<Muxer> id) = 0;
  // One encoded audio buffer of stream `id`.
  virtual void OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> encoded_data,
                              IdType<Muxer> id) = 0;
  // The sender of stream `id` has delivered everything; none: all streams.
  virtual void Flush(std::optional<IdType<Muxer>> id) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_MUXER_H_
