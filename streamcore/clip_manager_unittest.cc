// Copyright Orvo Studio authors.
#include "streamcore/clip_manager.h"

#include <gtest/gtest.h>

#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/task/bind_post_task.h"
#include "base/test/task_environment.h"
#include "streamcore/test/encoded_media.h"

namespace streamcore {
namespace {

using ResultCode = ClipManager::ResultCode;

const test::EncodedMedia& Media() {
  static const test::EncodedMedia* media = new test::EncodedMedia(test::MakeEncodedMedia(4));
  return *media;
}

class ClipManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Media();
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
  }

  std::unique_ptr<ClipManager> Make(base::TimeDelta buffer_length) {
    return std::make_unique<ClipManager>(
        buffer_length, base::Microseconds(33333), base::Seconds(1), base::Milliseconds(250),
        base::BindRepeating([](std::vector<StreamStats>* all,
                               const StreamStats& stats) { all->push_back(stats); },
                            &stats_));
  }

  ResultCode Clip(ClipManager& manager, base::TimeDelta duration, const std::string& path) {
    base::RunLoop loop;
    ResultCode result = ResultCode::kSuccess;
    manager.CreateClip(duration, VideoFormat::kMP4, {{"Audio"}}, path,
                       base::BindPostTaskToCurrentDefault(base::BindOnce(
                           [](ResultCode* result, base::OnceClosure quit, ResultCode code) {
                             *result = code;
                             std::move(quit).Run();
                           },
                           &result, loop.QuitClosure())));
    loop.Run();
    return result;
  }

  std::string Path(const std::string& name) { return dir_.GetPath().Append(name).value(); }

  base::test::TaskEnvironment environment_;
  base::ScopedTempDir dir_;
  std::vector<StreamStats> stats_;
};

TEST_F(ClipManagerTest, ReportsItselfOpenedAtOnceAndStoppedAtTheEnd) {
  auto manager = Make(base::Seconds(10));
  ASSERT_EQ(stats_.size(), 2u);
  EXPECT_EQ(stats_[0].state, StreamState::kInitializing);
  EXPECT_EQ(stats_[1].state, StreamState::kOpened);
  manager.reset();
  EXPECT_EQ(stats_.back().state, StreamState::kStopped);
}

TEST_F(ClipManagerTest, NothingToClipBeforeAKeyFrameAndAudio) {
  auto manager = Make(base::Seconds(10));
  EXPECT_EQ(Clip(*manager, base::Seconds(1), Path("none.mp4")), ResultCode::kNoFrames);
  // Only video: still no audio to clip with.
  for (size_t i = 0; i < 10; ++i) {
    manager->OnEncodedVideo(Media().video[i], base::MakeRefCounted<FrameTracker>(),
                            IdType<Muxer>::FromUnsafeValue(0));
  }
  EXPECT_EQ(Clip(*manager, base::Seconds(1), Path("none.mp4")), ResultCode::kNoFrames);
}

TEST_F(ClipManagerTest, AClipStartsOnAKeyFrameAndCoversTheRequestedSeconds) {
  auto manager = Make(base::Seconds(10));
  test::FeedEncodedMedia(Media(), *manager);
  const std::string path = Path("clip.mp4");
  ASSERT_EQ(Clip(*manager, base::Seconds(1), path), ResultCode::kSuccess);
  const test::ProbeResult probe = test::Probe(path);
  ASSERT_TRUE(probe.ok);
  const test::ProbedStream* video = probe.Find("video");
  ASSERT_TRUE(video && probe.Find("audio"));
  EXPECT_EQ(video->codec_name, "h264");
  ASSERT_FALSE(video->keyframe.empty());
  EXPECT_TRUE(video->keyframe.front());
  EXPECT_EQ(video->pts_seconds.front(), 0.0);
  // From the key frame at or after (newest - 2 s): between 1 and 2 s.
  EXPECT_GE(video->pts.size(), 30u);
  EXPECT_LE(video->pts.size(), 61u);
}

TEST_F(ClipManagerTest, KeepsTheConfiguredSecondsAndClipsAllOfThemWhenAskedForMore) {
  auto manager = Make(base::Seconds(1));
  test::FeedEncodedMedia(Media(), *manager);
  EXPECT_LE(stats_.back().buffer_usage, 2.0);
  const std::string path = Path("all.mp4");
  ASSERT_EQ(Clip(*manager, base::Seconds(60), path), ResultCode::kSuccess);
  const test::ProbeResult probe = test::Probe(path);
  ASSERT_TRUE(probe.ok);
  const test::ProbedStream* video = probe.Find("video");
  ASSERT_TRUE(video);
  EXPECT_TRUE(video->keyframe.front());
  // The groups from one second before the newest key frame on: 1 to 2 s,
  // never the 4 s fed.
  EXPECT_GE(video->pts.size(), 30u);
  EXPECT_LE(video->pts.size(), 61u);
}

TEST_F(ClipManagerTest, AClipThatCannotBeOpenedGivesTheOpenFailure) {
  auto manager = Make(base::Seconds(10));
  test::FeedEncodedMedia(Media(), *manager);
  EXPECT_EQ(Clip(*manager, base::Seconds(1), Path("missing/clip.mp4")),
            ResultCode::kClipOpenFailed);
  EXPECT_EQ(Clip(*manager, base::Seconds(1), Path("then.mp4")), ResultCode::kSuccess);
}

}  // namespace
}  // namespace streamcore
