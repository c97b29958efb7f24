// Copyright Orvo Studio authors.
#include "streamcore/capturable_frame_sink.h"

#include <vector>

#include <gtest/gtest.h>

namespace streamcore {
namespace {

using Preference = CapturableFrameSink::MemoryPreference;

const FrameSourceID kMain(base::Token(1, 0));
const FrameSourceID kPortrait(base::Token(2, 0));

class RecordingClient : public CapturableFrameSink::Client {
 public:
  void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) override {
    frames.push_back(std::move(frame));
  }
  std::vector<scoped_refptr<TrackedVideoFrame>> frames;
};

scoped_refptr<TrackedVideoFrame> Frame(gfx::Size size) {
  return TrackedVideoFrame::FromVideoFrame(
      media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_I420, size, gfx::Rect(size), size, {}),
      base::MakeRefCounted<FrameTracker>(), base::Milliseconds(1));
}

std::vector<gfx::Size> Sizes(const std::set<gfx::Size>& set) {
  return {set.begin(), set.end()};
}

base::TimeTicks At(int ms) {
  return base::TimeTicks() + base::Milliseconds(ms);
}

TEST(CapturableFrameSinkTest, EachWantedSizeIsRequestedOnceWidthFirst) {
  auto sink = CapturableFrameSink::Create();
  RecordingClient a, b, c, d;
  sink->AttachCaptureClient(&a, kMain, Preference::kCPU, {1280, 720}, std::nullopt, false);
  sink->AttachCaptureClient(&b, kMain, Preference::kCPU, {1920, 1080}, std::nullopt, false);
  sink->AttachCaptureClient(&c, kMain, Preference::kCPU, {1280, 720}, std::nullopt, false);
  sink->AttachCaptureClient(&d, kMain, Preference::kCPU, {720, 1280}, std::nullopt, false);
  EXPECT_EQ(Sizes(sink->RequestedSizes(At(0), kMain, Preference::kCPU)),
            (std::vector<gfx::Size>{{720, 1280}, {1280, 720}, {1920, 1080}}));
  EXPECT_TRUE(sink->RequestedSizes(At(0), kMain, Preference::kGPU).empty());
  EXPECT_TRUE(sink->RequestedSizes(At(0), kPortrait, Preference::kCPU).empty());
  EXPECT_EQ(sink->CaptureClientCount(), 4u);
  EXPECT_TRUE(sink->HasCPUClients());
  EXPECT_FALSE(sink->HasGPUClients());
  for (auto* client : {&a, &b, &c, &d})
    sink->DetachCaptureClient(client);
}

TEST(CapturableFrameSinkTest, AnIntervalMakesAnAttachmentDueOnlyWhenItHasElapsed) {
  auto sink = CapturableFrameSink::Create();
  RecordingClient paced, other;
  sink->AttachCaptureClient(&paced, kMain, Preference::kCPU, {640, 360}, base::Milliseconds(33),
                            false);
  EXPECT_EQ(sink->RequestedSizes(At(100), kMain, Preference::kCPU).size(), 1u);
  EXPECT_TRUE(sink->RequestedSizes(At(110), kMain, Preference::kCPU).empty());
  EXPECT_EQ(sink->RequestedSizes(At(133), kMain, Preference::kCPU).size(), 1u);

  // Not due, yet it gets the frame another attachment of its size asked for.
  sink->AttachCaptureClient(&other, kMain, Preference::kCPU, {640, 360}, std::nullopt, false);
  EXPECT_EQ(sink->RequestedSizes(At(140), kMain, Preference::kCPU).size(), 1u);
  sink->NotifyFrameReady(Frame({640, 360}), kMain, Preference::kCPU);
  EXPECT_EQ(paced.frames.size(), 1u);
  EXPECT_EQ(other.frames.size(), 1u);
  EXPECT_NE(paced.frames[0]->frame_tracker(), other.frames[0]->frame_tracker());
  EXPECT_EQ(paced.frames[0]->as_videoframe(), other.frames[0]->as_videoframe());
  sink->DetachCaptureClient(&paced);
  sink->DetachCaptureClient(&other);
}

TEST(CapturableFrameSinkTest, AResetAttachMakesEveryAttachmentDueAtTheNextBlock) {
  auto sink = CapturableFrameSink::Create();
  RecordingClient paced, newcomer;
  sink->AttachCaptureClient(&paced, kMain, Preference::kCPU, {640, 360}, base::Seconds(1), false);
  ASSERT_EQ(sink->RequestedSizes(At(0), kMain, Preference::kCPU).size(), 1u);
  sink->AttachCaptureClient(&newcomer, kMain, Preference::kCPU, {320, 180}, base::Seconds(1), true);
  sink->StartNewFrameBlock();
  EXPECT_EQ(Sizes(sink->RequestedSizes(At(10), kMain, Preference::kCPU)),
            (std::vector<gfx::Size>{{320, 180}, {640, 360}}));
  // The reset is used up: a second block leaves the intervals alone.
  sink->StartNewFrameBlock();
  EXPECT_TRUE(sink->RequestedSizes(At(20), kMain, Preference::kCPU).empty());
  sink->DetachCaptureClient(&paced);
  sink->DetachCaptureClient(&newcomer);
}

TEST(CapturableFrameSinkTest, FramesReachOnlyExactMatchesAndDetachRemovesEveryAttachment) {
  auto sink = CapturableFrameSink::Create();
  RecordingClient twice, stranger;
  sink->AttachCaptureClient(&twice, kMain, Preference::kCPU, {1280, 720}, std::nullopt, false);
  sink->AttachCaptureClient(&twice, kMain, Preference::kCPU, {1280, 720}, std::nullopt, false);
  EXPECT_EQ(sink->CaptureClientCount(kMain), 2u);
  sink->NotifyFrameReady(Frame({1920, 1080}), kMain, Preference::kCPU);
  sink->NotifyFrameReady(Frame({1280, 720}), kMain, Preference::kGPU);
  sink->NotifyFrameReady(Frame({1280, 720}), kPortrait, Preference::kCPU);
  EXPECT_TRUE(twice.frames.empty());
  sink->NotifyFrameReady(Frame({1280, 720}), kMain, Preference::kCPU);
  EXPECT_EQ(twice.frames.size(), 2u);

  stranger.Disconnect();
  sink->DetachCaptureClient(&stranger);
  EXPECT_EQ(sink->CaptureClientCount(), 2u);
  twice.Disconnect();
  EXPECT_EQ(sink->CaptureClientCount(), 0u);
  EXPECT_EQ(sink->CaptureClientCount(kMain), 0u);
}

}  // namespace
}  // namespace streamcore
