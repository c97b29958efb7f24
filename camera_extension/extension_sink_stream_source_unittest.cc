// Copyright Orvo Studio authors.
#include "camera_extension/extension_sink_stream_source.h"

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "camera_extension/host_clock.h"
#include "camera_extension/test/device_source_test_base.h"

namespace orvo_vcam {
namespace {

using Answer = test::FakeStreamHost::Answer;
using test::MakeProducerFrame;

constexpr cmio::Time kDefaultDuration = cmio::Time::Make(1, 30);

class ExtensionSinkStreamSourceTest : public test::DeviceSourceTestBase {
 protected:
  // Authorises `producer_` and starts the consume loop.
  void StartProducer() {
    ASSERT_TRUE(sink()->AuthorizedToStartStream(producer_.get()));
    ASSERT_TRUE(sink()->StartStream().has_value());
  }
  scoped_refptr<cmio::SampleBuffer> Frame(uint8_t mark) {
    return MakeProducerFrame(1920, 1080, kDefaultDuration, mark);
  }

  base::test::ScopedLogCapture log_{base::test::ScopedLogCapture::Part::kMessageTrimmed};
  scoped_refptr<cmio::Client> producer_ = base::MakeRefCounted<cmio::Client>(1, 100);
  scoped_refptr<cmio::Client> second_ = base::MakeRefCounted<cmio::Client>(2, 200);
};

TEST_F(ExtensionSinkStreamSourceTest, OneProducerAtATime) {
  EXPECT_TRUE(sink()->AuthorizedToStartStream(producer_.get()));
  EXPECT_FALSE(sink()->AuthorizedToStartStream(second_.get()));
  EXPECT_TRUE(sink()->AuthorizedToStartStream(producer_.get()));
  EXPECT_TRUE(sink()->StopStream().has_value());
  EXPECT_TRUE(sink()->AuthorizedToStartStream(second_.get()));
}

TEST_F(ExtensionSinkStreamSourceTest, StartWithoutAnAuthorisedClientFailsWithStop) {
  auto started = sink()->StartStream();
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().code, 1937010544);
}

TEST_F(ExtensionSinkStreamSourceTest, FrameDurationsFrom1Over240To1SecondAreStored) {
  struct Case {
    cmio::Time duration;
    bool stored;
  };
  const Case cases[] = {{cmio::Time::Make(1, 240), true},  {cmio::Time::Make(1, 1), true},
                        {cmio::Time::Make(1, 300), false}, {cmio::Time::Make(2, 1), false},
                        {cmio::Time::Invalid(), false},    {cmio::Time::Make(2000, 60000), true}};
  for (const Case& c : cases) {
    const cmio::Time before = sink()->frameDuration();
    const size_t notifications = host_.notified.size();
    cmio::StreamProperties properties;
    properties.frame_duration = c.duration;
    auto result = sink()->SetStreamProperties(properties);
    EXPECT_EQ(result.has_value(), c.stored) << c.duration.value << "/" << c.duration.timescale;
    if (c.stored) {
      EXPECT_EQ(sink()->frameDuration(), c.duration);
      ASSERT_EQ(host_.notified.size(), notifications + 1);
      EXPECT_EQ(host_.notified.back().properties.frame_duration, c.duration);
    } else {
      EXPECT_EQ(result.error().code, 1852797029);
      EXPECT_EQ(sink()->frameDuration(), before);
      EXPECT_EQ(host_.notified.size(), notifications);
    }
  }
}

TEST_F(ExtensionSinkStreamSourceTest, AnswersItsFiveProperties) {
  auto all = sink()->StreamPropertiesFor(sink()->AvailableProperties());
  EXPECT_EQ(all.active_format_index, 0);
  EXPECT_EQ(all.frame_duration, cmio::Time::Make(1, 60));
  EXPECT_EQ(all.sink_buffer_queue_size, 8u);
  EXPECT_EQ(all.sink_buffers_required_for_startup, 1u);
  EXPECT_EQ(all.sink_end_of_data, false);
}

TEST_F(ExtensionSinkStreamSourceTest, SamplesReachTheJitterBuffer) {
  for (uint8_t mark = 1; mark <= 3; ++mark) {
    host_.QueueSample(Frame(mark));
    host_.QueueAnswer(Answer::kSample);
  }
  StartProducer();
  task_environment_.FastForwardBy(base::Milliseconds(20));
  auto frame = device_source_->bufferedOrvoFrame(HostTimeNanoseconds());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->sampleBuffer->image_buffer()->plane(0)[0], 1);
}

TEST_F(ExtensionSinkStreamSourceTest, EmptyAnswersArePolledAfter2ThenEvery4Milliseconds) {
  StartProducer();
  task_environment_.FastForwardBy(base::Milliseconds(15));
  ASSERT_GE(host_.requests.size(), 4u);
  EXPECT_EQ(host_.requests[1].at - host_.requests[0].at, base::Milliseconds(2));
  EXPECT_EQ(host_.requests[2].at - host_.requests[1].at, base::Milliseconds(4));
  EXPECT_EQ(host_.requests[3].at - host_.requests[2].at, base::Milliseconds(4));
}

TEST_F(ExtensionSinkStreamSourceTest, ErrorsBetweenSamplesNeverRetire) {
  for (int i = 0; i < 5; ++i) {
    host_.QueueAnswer(Answer::kError);
    host_.QueueAnswer(Answer::kError);
    host_.QueueSample(Frame(1));
    host_.QueueAnswer(Answer::kSample);
  }
  auto original = sink();
  StartProducer();
  task_environment_.FastForwardBy(base::Milliseconds(200));
  EXPECT_FALSE(original->isRetiring());
  EXPECT_EQ(sink(), original);
  // Said once per run of errors.
  EXPECT_EQ(log_.CountContaining("Unable to consume a virtual camera sink frame: "), 5u);
}

TEST_F(ExtensionSinkStreamSourceTest, ThreeErrorsInARowRetireAndRepublish) {
  device_source_->consumeSinkFrame(Frame(1));
  device_source_->consumeSinkFrame(Frame(2));
  device_source_->consumeSinkFrame(Frame(3));
  host_.QueueAnswer(Answer::kError);
  host_.QueueAnswer(Answer::kError);
  host_.QueueAnswer(Answer::kError);
  auto original = sink();
  StartProducer();
  task_environment_.FastForwardBy(base::Milliseconds(50));
  EXPECT_TRUE(log_.Contains(
      "Retiring the virtual camera sink: the producer returned three consecutive consume errors"));
  EXPECT_TRUE(original->isRetiring());
  EXPECT_FALSE(original->AuthorizedToStartStream(producer_.get()));
  // The jitter buffer was emptied.
  EXPECT_FALSE(device_source_->bufferedOrvoFrame(HostTimeNanoseconds()));
  EXPECT_TRUE(log_.Contains("Republished the virtual camera sink after producer teardown"));
  ASSERT_NE(sink(), original);
  EXPECT_EQ(sink()->stream()->stream_id(), original->stream()->stream_id());
  EXPECT_TRUE(sink()->AuthorizedToStartStream(second_.get()));
}

TEST_F(ExtensionSinkStreamSourceTest, ARequestOutstandingForOneSecondRetires) {
  host_.QueueAnswer(Answer::kNever);
  auto original = sink();
  StartProducer();
  task_environment_.FastForwardBy(base::Milliseconds(999));
  EXPECT_FALSE(original->isRetiring());
  task_environment_.FastForwardBy(base::Milliseconds(2));
  EXPECT_TRUE(log_.Contains(
      "Retiring the virtual camera sink: the current producer did not complete a consume "
      "request"));
  EXPECT_NE(sink(), original);
}

TEST_F(ExtensionSinkStreamSourceTest, ARequestLeftByThePreviousProducerIsAbandonedAfterOneSecond) {
  host_.QueueAnswer(Answer::kNever);
  StartProducer();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(sink()->StopStream().has_value());
  ASSERT_TRUE(sink()->AuthorizedToStartStream(second_.get()));
  ASSERT_TRUE(sink()->StartStream().has_value());
  task_environment_.FastForwardBy(base::Milliseconds(999));
  EXPECT_EQ(host_.requests.size(), 1u);
  task_environment_.FastForwardBy(base::Milliseconds(2));
  EXPECT_TRUE(log_.Contains(
      "Recovering a virtual camera sink consume left pending by the previous producer"));
  ASSERT_GE(host_.requests.size(), 2u);
  EXPECT_EQ(host_.requests[1].client, second_);
}

TEST_F(ExtensionSinkStreamSourceTest, ALateCompletionOfTheOldLoopStartsTheNewOne) {
  host_.QueueAnswer(Answer::kNever);
  StartProducer();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(sink()->StopStream().has_value());
  ASSERT_TRUE(sink()->AuthorizedToStartStream(second_.get()));
  ASSERT_TRUE(sink()->StartStream().has_value());
  task_environment_.FastForwardBy(base::Milliseconds(100));
  host_.AnswerHeld(Answer::kEmpty);
  task_environment_.RunUntilIdle();
  ASSERT_GE(host_.requests.size(), 2u);
  EXPECT_EQ(host_.requests[1].client, second_);
  task_environment_.FastForwardBy(base::Seconds(2));
  EXPECT_FALSE(log_.Contains("Recovering a virtual camera sink consume"));
}

TEST_F(ExtensionSinkStreamSourceTest, ACompletionAfterAStopIsIgnored) {
  host_.QueueAnswer(Answer::kNever);
  host_.QueueSample(Frame(1));
  StartProducer();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(sink()->StopStream().has_value());
  host_.AnswerHeld(Answer::kSample);
  task_environment_.FastForwardBy(base::Seconds(2));
  EXPECT_EQ(host_.requests.size(), 1u);
  EXPECT_FALSE(sink()->isRetiring());
}

}  // namespace
}  // namespace orvo_vcam
