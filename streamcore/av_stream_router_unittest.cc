// Copyright Orvo Studio authors.
#include "streamcore/av_stream_router.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "streamcore/aac_encoder.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/test/recording_muxer.h"
#include "streamcore/video_encoder.h"

namespace streamcore {
namespace {

IdType<Muxer> Id(int value) {
  return IdType<Muxer>::FromUnsafeValue(value);
}

using test::RecordingMuxer;

TEST(AVStreamRouterTest, WithoutAMappingEverythingIsDropped) {
  AVStreamRouter router;
  RecordingMuxer output;
  router.OnEncodedVideo(base::MakeRefCounted<VideoEncoderOutput>(),
                        base::MakeRefCounted<FrameTracker>(), Id(1));
  router.OnEncodedAudio(base::MakeRefCounted<EncodedAudioBuffer>(), Id(1));
  router.Flush(std::nullopt);
  router.Flush(Id(1));
  EXPECT_TRUE(output.video().empty() && output.audio().empty() && output.flushes().empty());
}

TEST(AVStreamRouterTest, APacketReachesEveryMappedTrackWithItsOwnTrackerFork) {
  AVStreamRouter router;
  RecordingMuxer stream, recording;
  router.SetMuxerMapping({{Id(5), {{&stream, Id(1)}, {&recording, Id(2)}, {&stream, Id(1)}}},
                          {Id(6), {{&recording, Id(3)}}}});
  auto packet = base::MakeRefCounted<VideoEncoderOutput>();
  auto tracker = base::MakeRefCounted<FrameTracker>();
  router.OnEncodedVideo(packet, tracker, Id(5));
  ASSERT_EQ(stream.video().size(), 1u);  // The duplicate mapping collapsed.
  ASSERT_EQ(recording.video().size(), 1u);
  EXPECT_EQ(stream.video()[0].id, Id(1));
  EXPECT_EQ(recording.video()[0].id, Id(2));
  EXPECT_EQ(stream.video()[0].data, packet);
  EXPECT_EQ(recording.video()[0].data, packet);
  EXPECT_NE(stream.video()[0].tracker, tracker);
  EXPECT_NE(stream.video()[0].tracker, recording.video()[0].tracker);

  auto audio = base::MakeRefCounted<EncodedAudioBuffer>();
  router.OnEncodedAudio(audio, Id(6));
  ASSERT_EQ(recording.audio().size(), 1u);
  EXPECT_EQ(recording.audio()[0].data, audio);
  EXPECT_EQ(recording.audio()[0].id, Id(3));
  EXPECT_TRUE(stream.audio().empty());
}

TEST(AVStreamRouterTest, FlushesReachTheTargetsOfTheirSenderOrEveryTarget) {
  AVStreamRouter router;
  RecordingMuxer stream, recording;
  router.SetMuxerMapping({{Id(5), {{&stream, Id(1)}, {&recording, Id(2)}}},
                          {Id(6), {{&recording, Id(3)}}}});
  router.Flush(Id(6));
  EXPECT_TRUE(stream.flushes().empty());
  EXPECT_EQ(recording.flushes(), (std::vector<std::optional<IdType<Muxer>>>{Id(3)}));
  router.Flush(std::nullopt);
  EXPECT_EQ(stream.flushes(), (std::vector<std::optional<IdType<Muxer>>>{std::nullopt}));
  // Once per mapping, with no identifier.
  EXPECT_EQ(recording.flushes(),
            (std::vector<std::optional<IdType<Muxer>>>{Id(3), std::nullopt, std::nullopt}));
}

TEST(AVStreamRouterTest, ANewMappingTakesEffectForTheNextPacket) {
  AVStreamRouter router;
  RecordingMuxer first, second;
  router.SetMuxerMapping({{Id(5), {{&first, Id(1)}}}});
  router.OnEncodedAudio(base::MakeRefCounted<EncodedAudioBuffer>(), Id(5));
  router.SetMuxerMapping({{Id(5), {{&second, Id(1)}}}});
  router.OnEncodedAudio(base::MakeRefCounted<EncodedAudioBuffer>(), Id(5));
  EXPECT_EQ(first.audio().size(), 1u);
  EXPECT_EQ(second.audio().size(), 1u);
}

TEST(AVStreamRouterDeathTest, ANullPacketOrTrackerStopsTheProcess) {
  AVStreamRouter router;
  EXPECT_DEATH(router.OnEncodedVideo(nullptr, base::MakeRefCounted<FrameTracker>(), Id(1)),
               "Null encoded video packet");
  EXPECT_DEATH(router.OnEncodedVideo(base::MakeRefCounted<VideoEncoderOutput>(), nullptr, Id(1)),
               "without a frame tracker");
}

}  // namespace
}  // namespace streamcore
