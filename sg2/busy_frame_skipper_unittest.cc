// Copyright Orvo Studio authors.
#include "sg2/busy_frame_skipper.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/test/metrics/histogram_tester.h"
#include "sg2/test/recorded_trace.h"

namespace sg2 {
namespace {

using Decision = BusyFrameSkipper::Decision;

TEST(BusyFrameSkipperTest, SkipsSixBusyBeginFramesThenForcesTheSeventh) {
  base::HistogramTester histograms;
  test::RecordedTrace trace;
  BusyFrameSkipper skipper;
  std::vector<Decision> decisions;
  for (int i = 0; i < 8; ++i)
    decisions.push_back(skipper.OnBeginFrame(/*render_thread_busy=*/true));
  trace.Stop();
  // The forced one starts the count again.
  EXPECT_EQ(decisions, (std::vector<Decision>{Decision::kSkip, Decision::kSkip, Decision::kSkip,
                                              Decision::kSkip, Decision::kSkip, Decision::kSkip,
                                              Decision::kSync, Decision::kSkip}));
  EXPECT_EQ(skipper.skipped_frames(), 7u);
  EXPECT_EQ(skipper.sync_attempts(), 8u);
  histograms.ExpectBucketCount("Orvo.UI.DidSkipFrame", true, 7);
  histograms.ExpectBucketCount("Orvo.UI.DidSkipFrame", false, 1);
  std::vector<int> skipped;
  for (const base::Value::Dict* args : trace.Arguments("RenderLoop - Busy Skipping Frame", "i"))
    skipped.push_back(args->FindInt("numDeferredFrames").value_or(-1));
  EXPECT_EQ(skipped, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
  const auto forced = trace.Arguments("RenderLoop - Forcing Frame While Busy", "i");
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(forced[0]->FindInt("numDeferredFrames"), 7);
}

TEST(BusyFrameSkipperTest, AnIdleRenderThreadIsNeverSkippedAndResetsTheRun) {
  BusyFrameSkipper skipper;
  for (int i = 0; i < 5; ++i)
    skipper.OnBeginFrame(/*render_thread_busy=*/true);
  EXPECT_EQ(skipper.OnBeginFrame(/*render_thread_busy=*/false), Decision::kSync);
  // Six more may be skipped after the sync.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(skipper.OnBeginFrame(/*render_thread_busy=*/true), Decision::kSkip) << i;
  EXPECT_EQ(skipper.OnBeginFrame(/*render_thread_busy=*/true), Decision::kSync);
}

TEST(BusyFrameSkipperTest, PercentageIsSkipsOverAllAttempts) {
  base::HistogramTester histograms;
  BusyFrameSkipper skipper;
  for (int i = 0; i < 7; ++i)
    skipper.OnBeginFrame(/*render_thread_busy=*/false);
  // Attempts 8, 9 and 10 are skipped: 1/8, 2/9, then 3/10.
  for (int i = 0; i < 3; ++i)
    skipper.OnBeginFrame(/*render_thread_busy=*/true);
  histograms.ExpectBucketCount("Orvo.UI.PercentSkippedFrames", 12, 1);
  histograms.ExpectBucketCount("Orvo.UI.PercentSkippedFrames", 22, 1);
  histograms.ExpectBucketCount("Orvo.UI.PercentSkippedFrames", 30, 1);
  histograms.ExpectTotalCount("Orvo.UI.PercentSkippedFrames", 3);
}

}  // namespace
}  // namespace sg2
