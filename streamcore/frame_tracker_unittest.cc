// Copyright Orvo Studio authors.
#include "streamcore/frame_tracker.h"

#include <gtest/gtest.h>

#include "base/test/task_environment.h"

namespace streamcore {
namespace {

scoped_refptr<media::VideoFrame> Frame() {
  return media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_I420, gfx::Size(64, 32),
                                        gfx::Rect(0, 0, 60, 30), gfx::Size(60, 30), {});
}

TEST(FrameTrackerTest, AForkHasANewFlowAndTheSameRenderedTime) {
  base::test::TaskEnvironment environment(base::test::TaskEnvironment::TimeSource::MOCK_TIME);
  auto unrendered = base::MakeRefCounted<FrameTracker>();
  EXPECT_FALSE(unrendered->fork()->has_frame_rendered_timestamp());

  auto tracker = base::MakeRefCounted<FrameTracker>();
  tracker->frame_rendered();
  environment.FastForwardBy(base::Milliseconds(7));
  tracker->frame_rendered();
  const base::TimeTicks rendered = base::TimeTicks::Now();
  EXPECT_EQ(tracker->frame_rendered_timestamp(), rendered);
  auto forked = tracker->fork();
  EXPECT_NE(forked->trace_id(), tracker->trace_id());
  EXPECT_EQ(forked->frame_rendered_timestamp(), rendered);
}

TEST(TrackedVideoFrameTest, ForksShareThePixelsAndTakeWhatTheyAreGiven) {
  auto tracker = base::MakeRefCounted<FrameTracker>();
  auto frame = TrackedVideoFrame::FromVideoFrame(Frame(), tracker, base::Milliseconds(40));
  EXPECT_EQ(frame->visible_size(), gfx::Size(60, 30));

  auto plain = frame->forkWithNewFrameTracker();
  EXPECT_EQ(plain->as_videoframe(), frame->as_videoframe());
  EXPECT_EQ(plain->timestamp(), base::Milliseconds(40));
  EXPECT_NE(plain->frame_tracker(), tracker);

  auto restamped = frame->forkWithNewFrameTracker(nullptr, base::Milliseconds(80));
  EXPECT_EQ(restamped->timestamp(), base::Milliseconds(80));

  auto given = base::MakeRefCounted<FrameTracker>();
  EXPECT_EQ(frame->forkWithNewFrameTracker(given)->frame_tracker(), given);

  EXPECT_FALSE(TrackedVideoFrame::FromVideoFrame(nullptr, tracker, {})->is_valid());
}

}  // namespace
}  // namespace streamcore
