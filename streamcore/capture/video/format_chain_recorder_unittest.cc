// Copyright Orvo Studio authors.
#include "streamcore/capture/video/format_chain_recorder.h"

#include <vector>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"
#include "streamcore/capture/video/format_chain_frame_recording.h"
#include "streamcore/capture/video/format_chain_setup_recording.h"

namespace streamcore {
namespace {

FormatChainStep Step(FormatChainStepKind kind, media::VideoPixelFormat format, int width = 1280) {
  FormatChainStep step;
  step.kind = kind;
  step.component = FormatChainComponent::kClientConversion;
  step.format.pixel_format = format;
  step.format.frame_size = gfx::Size(width, 720);
  step.format.frame_rate = 30.0f;
  return step;
}

class FormatChainRecorderTest : public testing::Test {
 protected:
  FormatChainRecorderTest()
      : recorder_(base::MakeRefCounted<FormatChainRecorder>(
            env_.GetMainThreadTaskRunner(),
            base::BindRepeating(&FormatChainRecorderTest::OnSnapshot, base::Unretained(this)))) {}

  void OnSnapshot(FormatChainSnapshot snapshot) { snapshots_.push_back(std::move(snapshot)); }

  void CommitSetup(FormatChainSteps steps) {
    auto setup = recorder_->BeginSetupChain();
    for (auto& step : steps)
      setup->AddStep(step);
    setup->Commit();
  }

  void DeliverFrame(int width) {
    auto frame = recorder_->BeginFrame();
    frame->AddStep(Step(FormatChainStepKind::kProduced, media::PIXEL_FORMAT_NV12, width));
    frame->FinalizeDelivered({});
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  std::vector<FormatChainSnapshot> snapshots_;
  scoped_refptr<FormatChainRecorder> recorder_;
};

TEST_F(FormatChainRecorderTest, ThrottlesChangesToOnePublishPer500Milliseconds) {
  const FormatChainStep requested = Step(FormatChainStepKind::kRequested, media::PIXEL_FORMAT_NV12);

  CommitSetup({requested});
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(snapshots_[0].generation, 1u);

  // Thirty identical frames a second: nothing new after the first changes it.
  env_.FastForwardBy(base::Milliseconds(600));
  DeliverFrame(1280);
  ASSERT_EQ(snapshots_.size(), 2u);
  for (int i = 0; i < 30; ++i) {
    env_.FastForwardBy(base::Milliseconds(33));
    DeliverFrame(1280);
  }
  env_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(snapshots_.size(), 2u);

  // A change 100 ms after a publish waits 400 ms, and carries the chain
  // current when the window ends; a second change does not add a task.
  DeliverFrame(640);
  ASSERT_EQ(snapshots_.size(), 3u);
  env_.FastForwardBy(base::Milliseconds(100));
  DeliverFrame(800);
  DeliverFrame(960);
  EXPECT_EQ(env_.GetPendingMainThreadTaskCount(), 1u);
  env_.FastForwardBy(base::Milliseconds(399));
  EXPECT_EQ(snapshots_.size(), 3u);
  env_.FastForwardBy(base::Milliseconds(1));
  ASSERT_EQ(snapshots_.size(), 4u);
  EXPECT_EQ(snapshots_[3].generation, 4u);
  EXPECT_EQ(snapshots_[3].steps.back().format.frame_size.width(), 960);
}

TEST_F(FormatChainRecorderTest, FrameBegunBeforeANewSetupChangesNothing) {
  CommitSetup({Step(FormatChainStepKind::kRequested, media::PIXEL_FORMAT_NV12)});
  auto stale = recorder_->BeginFrame();
  env_.FastForwardBy(base::Seconds(1));
  CommitSetup({Step(FormatChainStepKind::kRequested, media::PIXEL_FORMAT_I420)});
  ASSERT_EQ(snapshots_.size(), 2u);
  env_.FastForwardBy(base::Seconds(1));
  stale->AddStep(Step(FormatChainStepKind::kProduced, media::PIXEL_FORMAT_MJPEG));
  stale->FinalizeDelivered({});
  env_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(snapshots_.size(), 2u);
}

TEST_F(FormatChainRecorderTest, DroppedFrameEndsWithItsDropStep) {
  CommitSetup({Step(FormatChainStepKind::kRequested, media::PIXEL_FORMAT_NV12)});
  env_.FastForwardBy(base::Seconds(1));
  auto frame = recorder_->BeginFrame();
  frame->AddStep(Step(FormatChainStepKind::kProduced, media::PIXEL_FORMAT_NV12));
  frame->FinalizeDropped(VideoCaptureFrameDropReason::kBufferPoolMaxBufferCountExceeded);
  frame->FinalizeDropped(VideoCaptureFrameDropReason::kNone);  // Ignored.
  ASSERT_EQ(snapshots_.size(), 2u);
  const auto& steps = snapshots_[1].steps;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[2].ToString(),
            "dropped receiver (observed): PIXEL_FORMAT_UNKNOWN drop-reason=Buffer pool max "
            "buffer count exceeded");
}

TEST_F(FormatChainRecorderTest, EmptySetupOnAFreshRecorderPublishesNothing) {
  CommitSetup({});
  env_.FastForwardBy(base::Seconds(1));
  EXPECT_TRUE(snapshots_.empty());
}

TEST_F(FormatChainRecorderTest, AbandonedRecordingsWarnOnlyWhileActive) {
  base::test::ScopedLogCapture log;
  recorder_->BeginFrame();
  recorder_->BeginSetupChain();
  EXPECT_TRUE(log.Contains("a drop path is missing its FinalizeDropped call."));
  EXPECT_TRUE(log.Contains("Format chain setup recording destroyed without Commit()."));
  log.Clear();
  recorder_->Deactivate();
  recorder_->BeginFrame();
  EXPECT_TRUE(log.lines().empty());
}

TEST(FormatChainStepTest, TextFormLeavesOutWhatWasNotReported) {
  FormatChainStep step;
  step.kind = FormatChainStepKind::kConverted;
  step.component = FormatChainComponent::kClientConversion;
  step.format.pixel_format = media::PIXEL_FORMAT_ARGB;
  step.format.detail = "from:PIXEL_FORMAT_Y16";
  step.format.frame_size = gfx::Size(640, 480);
  step.format.frame_rate = kFormatChainFrameRateUnchanged;
  step.reasons = {FormatChainReason::kConvertedY16ToArgb, FormatChainReason::kConverterInserted};
  EXPECT_EQ(step.ToString(),
            "converted client-conversion (observed): PIXEL_FORMAT_ARGB/from:PIXEL_FORMAT_Y16 "
            "640x480 @ unchanged [converted-y16-to-argb, converter-inserted]");
  step.format.frame_rate = 0.0f;
  step.format.frame_size = gfx::Size(640, 0);
  step.kind = static_cast<FormatChainStepKind>(9);
  step.reasons.clear();
  EXPECT_EQ(step.ToString(),
            "unknown client-conversion (observed): PIXEL_FORMAT_ARGB/from:PIXEL_FORMAT_Y16");
  EXPECT_EQ((FormatChainSnapshot{3, {step}}).ToString(), "generation 3\n    " + step.ToString());
}

}  // namespace
}  // namespace streamcore
