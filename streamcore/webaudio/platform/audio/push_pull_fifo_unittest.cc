// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/push_pull_fifo.h"

#include <gtest/gtest.h>

#include "base/test/metrics/histogram_tester.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics_reporter.h"

namespace blink {
namespace {

// Pushes blocks whose samples count up from `next`, so every frame's origin
// is visible in what a pull returns.
class RampPusher {
 public:
  explicit RampPusher(unsigned block) : bus_(AudioBus::Create(2, block)) {}
  void Push(PushPullFIFO& fifo) {
    for (unsigned i = 0; i < bus_->length(); ++i, ++next_) {
      bus_->Channel(0)->MutableData()[i] = static_cast<float>(next_);
      bus_->Channel(1)->MutableData()[i] = -static_cast<float>(next_);
    }
    fifo.Push(bus_.get());
  }
  unsigned next() const { return next_; }

 private:
  scoped_refptr<AudioBus> bus_;
  unsigned next_ = 1;
};

TEST(PushPullFIFOTest, UnderflowFromEmpty) {
  PushPullFIFO fifo(2, 1024, 128);
  scoped_refptr<AudioBus> out = AudioBus::Create(2, 480);
  out->Channel(0)->MutableData()[479] = 5.0f;
  EXPECT_EQ(fifo.Pull(out.get(), 480), 480u);
  EXPECT_EQ(out->Channel(0)->Data()[479], 0.0f);
  const PushPullFIFOMetrics metrics = fifo.TakeAndResetMetrics();
  EXPECT_EQ(metrics.underflow_count, 1u);
  EXPECT_EQ(metrics.underflow_frames, 480u);
  EXPECT_EQ(fifo.TakeAndResetMetrics().underflow_count, 0u);
  EXPECT_EQ(fifo.GetStateForTest().underflow_count, 1u);
}

TEST(PushPullFIFOTest, OverflowKeepsTheNewestFramesInOrder) {
  PushPullFIFO fifo(2, 1024, 128);
  RampPusher pusher(128);
  // 1000 frames: seven blocks of 128 and a partial pull to reach 1000 exactly.
  for (int i = 0; i < 8; ++i) {
    pusher.Push(fifo);
  }
  scoped_refptr<AudioBus> out = AudioBus::Create(2, 1024);
  fifo.Pull(out.get(), 24);
  ASSERT_EQ(fifo.GetFramesAvailable(), 1000u);
  pusher.Push(fifo);
  const PushPullFIFO::StateForTest state = fifo.GetStateForTest();
  EXPECT_EQ(state.frames_available, 1024u);
  EXPECT_EQ(state.index_read, state.index_write);
  EXPECT_EQ(state.overflow_count, 1u);
  EXPECT_EQ(fifo.TakeAndResetMetrics().overflow_frames, 104u);

  EXPECT_EQ(fifo.Pull(out.get(), 1024), 1024u);
  // The newest 1024 frames, across the end of the ring, in order.
  const unsigned first = pusher.next() - 1024;
  for (unsigned i = 0; i < 1024; ++i) {
    ASSERT_EQ(out->Channel(0)->Data()[i], static_cast<float>(first + i)) << i;
    ASSERT_EQ(out->Channel(1)->Data()[i], -static_cast<float>(first + i)) << i;
  }
}

TEST(PushPullFIFOTest, PullAcrossTheEndAndExactPull) {
  PushPullFIFO fifo(2, 640, 128);
  RampPusher pusher(128);
  scoped_refptr<AudioBus> out = AudioBus::Create(2, 480);
  unsigned expected = 1;
  for (int round = 0; round < 20; ++round) {
    while (fifo.GetFramesAvailable() < 480) {
      pusher.Push(fifo);
    }
    const unsigned before = fifo.GetFramesAvailable();
    const size_t to_render = fifo.Pull(out.get(), 480);
    EXPECT_EQ(to_render, before - 480 >= 480 ? 0u : 480 - (before - 480));
    for (unsigned i = 0; i < 480; ++i, ++expected) {
      ASSERT_EQ(out->Channel(0)->Data()[i], static_cast<float>(expected)) << "round " << round;
    }
  }
  EXPECT_EQ(fifo.GetStateForTest().underflow_count, 0u);
  EXPECT_EQ(fifo.GetStateForTest().overflow_count, 0u);
}

TEST(PushPullFIFODeathTest, Misuse) {
  EXPECT_DEATH(PushPullFIFO(2, 65537, 128), "fifo_length_ <= kMaxFIFOLength");
  PushPullFIFO fifo(2, 1024, 128);
  scoped_refptr<AudioBus> wrong = AudioBus::Create(2, 64);
  EXPECT_DEATH(fifo.Push(wrong.get()), "input_bus->length\\(\\) == render_quantum_frames_");
  EXPECT_DEATH(fifo.Pull(wrong.get(), 65), "frames_requested <= output_bus->length\\(\\)");
  scoped_refptr<AudioBus> big = AudioBus::Create(2, 2048);
  EXPECT_DEATH(fifo.Pull(big.get(), 1025), "frames_requested <= fifo_length_");
}

TEST(PushPullFIFOMetricsReporterTest, BatchesOfAThousandAndAShortFlush) {
  base::HistogramTester histograms;
  {
    PushPullFIFOMetricsReporter reporter("Test.Fifo");
    PushPullFIFOMetrics metrics;
    metrics.underflow_count = 1;
    metrics.underflow_frames = 10;
    for (int i = 0; i < 1000; ++i) {
      reporter.ReportCallback(base::Microseconds(2600), i == 0 ? metrics : PushPullFIFOMetrics());
    }
    histograms.ExpectUniqueSample("Test.Fifo.PushPullFIFO.FIFODelay.Intervals", 3, 1);
    histograms.ExpectUniqueSample("Test.Fifo.PushPullFIFO.UnderrunCount.Intervals", 1, 1);
    histograms.ExpectUniqueSample("Test.Fifo.PushPullFIFO.UnderrunFrames.Intervals", 10, 1);
    reporter.Flush();  // Nothing since the batch: nothing recorded.
    histograms.ExpectTotalCount("Test.Fifo.PushPullFIFO.FIFODelay.Short", 0);
    for (int i = 0; i < 10; ++i) {
      reporter.ReportCallback(base::Milliseconds(1), PushPullFIFOMetrics());
    }
    reporter.Flush();
    histograms.ExpectUniqueSample("Test.Fifo.PushPullFIFO.FIFODelay.Short", 1, 1);
    histograms.ExpectUniqueSample("Test.Fifo.PushPullFIFO.OverflowCount.Short", 0, 1);
  }
}

}  // namespace
}  // namespace blink
