// Copyright Orvo Studio authors.
#include "streamcore/av_stream_router.h"

#include <mutex>

#include "base/check.h"
#include "base/metrics/histogram_functions.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/video_encoder.h"

namespace streamcore {

AVStreamRouter::AVStreamRouter() = default;
AVStreamRouter::~AVStreamRouter() = default;

void AVStreamRouter::SetMuxerMapping(Mapping mapping) {
  const base::TimeTicks start = base::TimeTicks::Now();
  {
    TRACE_EVENT0("event", "AVStreamRouter::SetMuxerMapping");
    std::unique_lock hold(lock_);
    mapping_ = std::move(mapping);
  }
  base::UmaHistogramCustomMicrosecondsTimes("streamcore.AVStreamRouter.SetMuxerMappingMicros",
                                            base::TimeTicks::Now() - start,
                                            base::Microseconds(1), base::Seconds(1), 50);
}

void AVStreamRouter::OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> encoded_data,
                                    scoped_refptr<FrameTracker> frame_tracker, IdType<Muxer> id) {
  TRACE_EVENT0("event", "AVStreamRouter::OnEncodedVideo");
  CHECK(encoded_data) << "Null encoded video packet";
  CHECK(frame_tracker) << "Encoded video packet without a frame tracker";
  frame_tracker->passed_to_av_stream_router();
  std::shared_lock hold(lock_);
  auto it = mapping_.find(id);
  if (it == mapping_.end())
    return;
  for (const MuxerMapping& target : it->second)
    target.target_muxer->OnEncodedVideo(encoded_data, frame_tracker->fork(), target.track_id);
}

void AVStreamRouter::OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> encoded_data,
                                    IdType<Muxer> id) {
  TRACE_EVENT0("event", "AVStreamRouter::OnEncodedAudio");
  std::shared_lock hold(lock_);
  auto it = mapping_.find(id);
  if (it == mapping_.end())
    return;
  for (const MuxerMapping& target : it->second)
    target.target_muxer->OnEncodedAudio(encoded_data, target.track_id);
}

void AVStreamRouter::Flush(std::optional<IdType<Muxer>> id) {
  TRACE_EVENT0("event", "AVStreamRouter::Flush");
  std::shared_lock hold(lock_);
  if (id) {
    auto it = mapping_.find(*id);
    if (it == mapping_.end())
      return;
    for (const MuxerMapping& target : it->second)
      target.target_muxer->Flush(target.track_id);
    return;
  }
  for (const auto& [sender, targets] : mapping_) {
    for (const MuxerMapping& target : targets)
      target.target_muxer->Flush(std::nullopt);
  }
}

}  // namespace streamcore
