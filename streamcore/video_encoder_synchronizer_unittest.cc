// Copyright Orvo Studio authors.
#include "streamcore/video_encoder_synchronizer.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/lock.h"

namespace streamcore {
namespace {

using Preference = CapturableFrameSink::MemoryPreference;

const FrameSourceID kMain(base::Token(1, 0));
constexpr gfx::Size kSize(64, 36);

base::TimeDelta Ts(int index) {
  return base::Milliseconds(33 * index);
}

scoped_refptr<TrackedVideoFrame> Frame(int index) {
  return TrackedVideoFrame::FromVideoFrame(
      media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_I420, kSize, gfx::Rect(kSize), kSize, {}),
      base::MakeRefCounted<FrameTracker>(), Ts(index));
}

// An encoder thread: takes frames until the synchroniser shuts down.
class Consumer {
 public:
  Consumer(scoped_refptr<VideoEncoderSynchronizer> synchronizer, int id)
      : thread_([this, synchronizer, id] {
          while (true) {
            bool shutdown = false;
            auto next = synchronizer->WaitForNextFrame(id, shutdown);
            if (shutdown)
              return;
            base::AutoLock hold(lock_);
            taken_.push_back({next.frame->timestamp(), next.key_frame});
          }
        }) {}
  ~Consumer() { Join(); }

  // Returns once the thread saw the shutdown and recorded all it took.
  void Join() {
    if (thread_.joinable())
      thread_.join();
  }

  struct Taken {
    base::TimeDelta timestamp;
    bool key_frame;
    bool operator==(const Taken&) const = default;
  };
  std::vector<Taken> taken() {
    base::AutoLock hold(lock_);
    return taken_;
  }

 private:
  base::Lock lock_;
  std::vector<Taken> taken_;
  std::thread thread_;
};

class VideoEncoderSynchronizerTest : public testing::Test {
 protected:
  // Registers and attaches `id` (a wait that returns at once attaches).
  void Join(int id) {
    ASSERT_TRUE(synchronizer_->RegisterEncoderClient(id, sink_, kMain, Preference::kCPU, kSize,
                                                     base::Milliseconds(33)));
    bool shutdown = false;
    EXPECT_FALSE(synchronizer_->WaitForNextFrame(id, shutdown, base::TimeDelta()).frame);
    EXPECT_FALSE(shutdown);
  }
  void Render(int from, int to) {
    for (int i = from; i < to; ++i) {
      sink_->StartNewFrameBlock();
      sink_->RequestedSizes(base::TimeTicks() + Ts(i), kMain, Preference::kCPU);
      sink_->NotifyFrameReady(Frame(i), kMain, Preference::kCPU);
    }
  }

  scoped_refptr<CapturableFrameSink> sink_ = CapturableFrameSink::Create();
  scoped_refptr<VideoEncoderSynchronizer> synchronizer_ =
      VideoEncoderSynchronizer::Create(base::Milliseconds(100), /*shutdown_on_destruction=*/true);
};

TEST_F(VideoEncoderSynchronizerTest, EachFrameReleasesItsPredecessorWithKeyFramesOnTheInterval) {
  Join(1);
  {
    Consumer consumer(synchronizer_, 1);
    Render(0, 10);
    synchronizer_->Shutdown();
    consumer.Join();
    const auto taken = consumer.taken();
    ASSERT_EQ(taken.size(), 9u);  // The newest frame waits for a newer one.
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(taken[i].timestamp, Ts(i));
      // Forced at joining (triggered at 33 ms); then at the first trigger
      // 100 ms or more later: 165 ms (frame 4), 297 ms (frame 8).
      EXPECT_EQ(taken[i].key_frame, i == 0 || i == 4 || i == 8) << i;
    }
  }
  synchronizer_->UnregisterEncoderClient(1);
  EXPECT_EQ(sink_->CaptureClientCount(), 0u);
}

TEST_F(VideoEncoderSynchronizerTest, TwoEncodersTakeTheSameFramesAndKeyFrames) {
  Join(1);
  Join(2);
  std::vector<Consumer::Taken> first, second;
  {
    Consumer a(synchronizer_, 1);
    Consumer b(synchronizer_, 2);
    Render(0, 20);
    synchronizer_->Shutdown();
    a.Join();
    b.Join();
    first = a.taken();
    second = b.taken();
  }
  ASSERT_EQ(first.size(), 19u);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first[0].key_frame);
  synchronizer_->UnregisterEncoderClient(1);
  synchronizer_->UnregisterEncoderClient(2);
}

TEST_F(VideoEncoderSynchronizerTest, ANewcomerStartsWithAKeyFrameBlockForEveryone) {
  Join(1);
  Consumer a(synchronizer_, 1);
  Render(0, 5);
  Join(2);
  Consumer b(synchronizer_, 2);
  Render(5, 9);
  synchronizer_->Shutdown();
  a.Join();
  b.Join();
  const auto taken_b = b.taken();
  ASSERT_FALSE(taken_b.empty());
  EXPECT_TRUE(taken_b.front().key_frame);
  const auto taken_a = a.taken();
  const auto same = std::find_if(taken_a.begin(), taken_a.end(), [&](const auto& t) {
    return t.timestamp == taken_b.front().timestamp;
  });
  ASSERT_NE(same, taken_a.end());
  EXPECT_TRUE(same->key_frame);
}

TEST_F(VideoEncoderSynchronizerTest, RegistrationIsRefusedTwiceAndAfterShutdown) {
  Join(1);
  EXPECT_TRUE(synchronizer_->HasRegisteredEncoderClient(1));
  EXPECT_FALSE(synchronizer_->RegisterEncoderClient(1, sink_, kMain, Preference::kCPU, kSize, {}));
  synchronizer_->Shutdown();
  EXPECT_FALSE(synchronizer_->RegisterEncoderClient(3, sink_, kMain, Preference::kCPU, kSize, {}));
  bool shutdown = false;
  EXPECT_FALSE(synchronizer_->WaitForNextFrame(1, shutdown).frame);
  EXPECT_TRUE(shutdown);
  synchronizer_->UnregisterEncoderClient(1);
  EXPECT_FALSE(synchronizer_->HasRegisteredEncoderClient(1));
}

TEST_F(VideoEncoderSynchronizerTest, AStuckEncoderCannotHoldTheRendererForever) {
  Join(1);
  Join(2);  // Never takes its frames.
  Consumer a(synchronizer_, 1);
  Render(0, 4);
  // The stuck one rejoins when it waits again (here at once, so the blocks
  // below are known), and starts with a key-frame block for everyone.
  bool shutdown = false;
  EXPECT_FALSE(synchronizer_->WaitForNextFrame(2, shutdown, base::TimeDelta()).frame);
  Consumer b(synchronizer_, 2);
  Render(4, 8);
  synchronizer_->Shutdown();
  a.Join();
  b.Join();
  // Rendering went on: the healthy encoder got every released frame.
  const auto taken_a = a.taken();
  ASSERT_EQ(taken_a.size(), 7u);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(taken_a[i].timestamp, Ts(i));
  const auto taken_b = b.taken();
  ASSERT_FALSE(taken_b.empty());
  EXPECT_EQ(taken_b.front(), (Consumer::Taken{Ts(4), true}));
  EXPECT_TRUE(taken_a[4].key_frame);
}

TEST(VideoEncoderSynchronizerDeathTest, DestroyingOneThatWasNotShutDownStopsTheProcess) {
  EXPECT_DEATH(
      {
        auto synchronizer = VideoEncoderSynchronizer::Create(base::Seconds(2), false);
        synchronizer = nullptr;
      },
      "destroyed while not in a shutdown state. Actual state: WaitingForFirstRegistration");
}

}  // namespace
}  // namespace streamcore
