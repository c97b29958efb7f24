// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_frame_receiver_impl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace streamcore {
namespace {

struct Heard {
  std::vector<CaptureDeviceStatus> statuses;
  std::vector<gfx::Rect> rects;
  int64_t frames_delivered = 0;
};

VideoFrameReceiverImpl::Callbacks CallbacksInto(Heard* heard) {
  return VideoFrameReceiverImpl::Callbacks{
      base::BindRepeating([](FormatChainSnapshot) {}),
      base::BindRepeating([](Heard* heard, CaptureDeviceStatus status,
                             std::optional<VideoCaptureError>) { heard->statuses.push_back(status); },
                          heard),
      base::BindRepeating([](Heard* heard, gfx::Rect rect) { heard->rects.push_back(rect); },
                          heard),
      base::BindRepeating(
          [](Heard* heard, CaptureDeviceMetrics metrics) {
            heard->frames_delivered = static_cast<int64_t>(metrics.total_frames_captured);
          },
          heard)};
}

class VideoFrameReceiverImplTest : public testing::Test {
 protected:
  std::unique_ptr<VideoCaptureDeviceClient> MakeClient() {
    return CreateVideoCaptureDeviceClient(
        6, std::make_unique<VideoFrameReceiverImpl>(base::SequencedTaskRunner::GetCurrentDefault(),
                                                    relay_, CallbacksInto(&heard_)));
  }

  // A 4x2 I420 frame whose every byte is `value`.
  static void Deliver(VideoCaptureDeviceClient& client, uint8_t value) {
    std::vector<uint8_t> i420(12, value);
    client.OnIncomingCapturedData(i420.data(), static_cast<int>(i420.size()),
                                  VideoCaptureFormat(gfx::Size(4, 2), 30, media::PIXEL_FORMAT_I420),
                                  gfx::ColorSpace(), 0, false, base::TimeTicks::Now(),
                                  base::TimeDelta());
  }

  base::test::TaskEnvironment environment_;
  ShutdownSource shutdown_;
  scoped_refptr<FramePromiseRelay> relay_ = FramePromiseRelay::Create(shutdown_.GetOracle());
  Heard heard_;
};

TEST_F(VideoFrameReceiverImplTest, PublishesEachFrameWithItsBytesToEveryObserver) {
  auto client = MakeClient();
  client->OnStarted();
  int seen = 0;
  const int key = relay_->AddFrameObserver(base::BindRepeating(
      [](int* seen, std::shared_ptr<const CapturedVideoFrame>) { ++*seen; }, &seen));
  Deliver(*client, 0x11);
  std::shared_ptr<const CapturedVideoFrame> held = relay_->Latest();
  ASSERT_TRUE(held);
  ASSERT_GE(held->size, 12u);
  EXPECT_EQ(std::vector<uint8_t>(held->data, held->data + 12), std::vector<uint8_t>(12, 0x11));
  // A held frame keeps its buffer: the next frame lands elsewhere and the
  // held bytes stay as they were.
  Deliver(*client, 0x22);
  EXPECT_EQ(relay_->Latest()->data[0], 0x22);
  EXPECT_EQ(held->data[0], 0x11);
  relay_->RemoveFrameObserver(key);
  Deliver(*client, 0x33);
  base::RunLoop().RunUntilIdle();

  EXPECT_EQ(seen, 2);
  EXPECT_EQ(relay_->published_count(), 3u);
  EXPECT_EQ(heard_.statuses, std::vector<CaptureDeviceStatus>{CaptureDeviceStatus::kStarted});
  // The visible rectangle is told once, when it first appears.
  EXPECT_EQ(heard_.rects, std::vector<gfx::Rect>{gfx::Rect(0, 0, 4, 2)});
  EXPECT_EQ(heard_.frames_delivered, 3);
}

TEST_F(VideoFrameReceiverImplTest, AFrameInAnUnannouncedBufferIsDropped) {
  base::test::ScopedLogCapture logs;
  VideoFrameReceiverImpl receiver(base::SequencedTaskRunner::GetCurrentDefault(), relay_,
                                  CallbacksInto(&heard_));
  auto info = std::make_unique<VideoFrameInfo>();
  info->coded_size = gfx::Size(4, 2);
  ReadyFrameInBuffer frame(42, 0, nullptr, std::move(info));
  frame.format_chain_recording = receiver.BeginFrameChain();
  receiver.OnFrameReadyInBuffer(std::move(frame), {});
  EXPECT_TRUE(logs.Contains("Missing buffer context for buffer_id: 42"));
  EXPECT_FALSE(relay_->Latest());
}

TEST_F(VideoFrameReceiverImplTest, NothingIsPublishedOnceShutdownBegan) {
  auto client = MakeClient();
  Deliver(*client, 0x11);
  shutdown_.Shutdown();
  Deliver(*client, 0x22);
  EXPECT_EQ(relay_->published_count(), 1u);
  EXPECT_EQ(relay_->Latest()->data[0], 0x11);
}

TEST_F(VideoFrameReceiverImplTest, AnEmptyOracleReadsAsShutDown) {
  auto relay = FramePromiseRelay::Create(ShutdownOracle());
  relay->Publish(std::make_shared<CapturedVideoFrame>());
  EXPECT_EQ(relay->published_count(), 0u);
}

TEST_F(VideoFrameReceiverImplTest, AnnouncingABufferTwiceStopsTheProcess) {
  VideoFrameReceiverImpl receiver(base::SequencedTaskRunner::GetCurrentDefault(), relay_,
                                  CallbacksInto(&heard_));
  receiver.OnNewBuffer(1, SharedBufferRegion());
  EXPECT_DEATH(receiver.OnNewBuffer(1, SharedBufferRegion()), "result.second");
}

}  // namespace
}  // namespace streamcore
