// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "camera_extension/extension_device_source.h"
#include "camera_extension/host_clock.h"
#include "camera_extension/test/device_source_test_base.h"

namespace orvo_vcam {
namespace {

using Answer = test::FakeStreamHost::Answer;
using test::MakeProducerFrame;

constexpr cmio::Time k30 = cmio::Time::Make(1, 30);
constexpr cmio::Time k60 = cmio::Time::Make(1, 60);
constexpr StreamConfiguration k720p60{1280, 720, kPixelFormat420v, 60, 1};
constexpr StreamConfiguration k1080p60{1920, 1080, kPixelFormat420v, 60, 1};

class ExtensionDeviceSourceConfigurationTest : public test::DeviceSourceTestBase {
 protected:
  void Feed(int width, int height, cmio::Time duration, uint8_t mark) {
    device_source_->consumeSinkFrame(MakeProducerFrame(width, height, duration, mark));
  }
  // Retires the current sink through three consume errors.
  void RetireSink() {
    auto producer = base::MakeRefCounted<cmio::Client>(1, 1);
    for (int i = 0; i < 3; ++i)
      host_.QueueAnswer(Answer::kError);
    ASSERT_TRUE(sink()->AuthorizedToStartStream(producer.get()));
    ASSERT_TRUE(sink()->StartStream().has_value());
    task_environment_.FastForwardBy(base::Milliseconds(20));
  }

  base::test::ScopedLogCapture log_{base::test::ScopedLogCapture::Part::kMessageTrimmed};
};

TEST_F(ExtensionDeviceSourceConfigurationTest, AProducerResizeChangesTheWatchedStreamInPlace) {
  StartCamera();
  Feed(1920, 1080, k30, 1);
  Feed(1920, 1080, k30, 2);
  Feed(1920, 1080, k30, 3);
  task_environment_.FastForwardBy(base::Milliseconds(100));
  auto stream = camera()->stream();
  Feed(1280, 720, k60, 10);  // Dropped: it starts the change.
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(log_.Contains("Virtual camera source changed in place to 1280x720"));
  EXPECT_EQ(camera()->stream(), stream);
  ASSERT_EQ(camera()->Formats().size(), 1u);
  EXPECT_EQ(camera()->Formats()[0].description->width(), 1280);
  EXPECT_EQ(camera()->frameDuration(), k60);
  const size_t changed_at = SentCount();
  task_environment_.FastForwardBy(base::Milliseconds(100));
  ASSERT_GE(SentCount(), changed_at + 6);
  // One discontinuity, on the first sample of the new format, which is
  // black: the jitter buffer starts empty.
  EXPECT_EQ(host_.sent[changed_at].discontinuity, 1u);
  EXPECT_EQ(host_.sent[changed_at].width, 1280);
  EXPECT_EQ(host_.sent[changed_at].luma_first, 16);
  for (size_t i = changed_at + 1; i < SentCount(); ++i)
    EXPECT_EQ(host_.sent[i].discontinuity, 0u);
  // The timer now runs at 1/60 s.
  EXPECT_EQ(host_.sent[changed_at + 2].host_time_ns - host_.sent[changed_at + 1].host_time_ns,
            16'666'000u);
  Feed(1280, 720, k60, 11);
  Feed(1280, 720, k60, 12);
  Feed(1280, 720, k60, 13);
  task_environment_.FastForwardBy(base::Milliseconds(20));
  EXPECT_EQ(LumaOf(SentCount() - 1), 11);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, SwitchingBackAndForthEndsOnTheLatest) {
  StartCamera();
  Feed(1280, 720, k60, 1);
  Feed(1920, 1080, k60, 2);
  Feed(1280, 720, k60, 3);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(device_source_->configuredConfiguration(), k720p60);
  Feed(1920, 1080, k60, 4);
  Feed(1280, 720, k60, 5);
  Feed(1920, 1080, k60, 6);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(device_source_->configuredConfiguration(), k1080p60);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, AConfigurationInForceOrPendingChangesNothing) {
  StartCamera();
  device_source_->requestSourceReconfiguration(kDefaultStreamConfiguration);
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(host_.notified.empty());
  device_source_->requestSourceReconfiguration(k720p60);
  device_source_->requestSourceReconfiguration(k720p60);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(log_.CountContaining("Virtual camera source changed in place"), 1u);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, ConfigureWhileWatchedOnlyRecordsThenRebuildsOnStop) {
  StartCamera();
  auto old_stream = camera()->stream();
  auto old_sink = sink();
  ASSERT_TRUE(device_source_->configureStream(k720p60, /*replaceSink=*/false).has_value());
  EXPECT_EQ(device_source_->configuredConfiguration(), kDefaultStreamConfiguration);
  EXPECT_TRUE(camera()->StopStream().has_value());
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(log_.Contains("Virtual camera source changed to 1280x720"));
  EXPECT_EQ(device_source_->configuredConfiguration(), k720p60);
  EXPECT_NE(camera()->stream(), old_stream);
  EXPECT_EQ(camera()->stream()->stream_id(), old_stream->stream_id());
  EXPECT_EQ(sink(), old_sink);
  auto streams = device_source_->device()->Streams();
  EXPECT_EQ(streams.size(), 2u);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, ARepublishedSinkTakesTheProducersLatestFormat) {
  cmio::StreamProperties rate;
  rate.frame_duration = cmio::Time::Make(1, 240);
  ASSERT_TRUE(sink()->SetStreamProperties(rate).has_value());
  Feed(1280, 720, k60, 1);
  task_environment_.RunUntilIdle();
  auto old_sink = sink();
  RetireSink();
  ASSERT_NE(sink(), old_sink);
  EXPECT_EQ(sink()->Formats()[0].description->width(), 1280);
  EXPECT_EQ(sink()->Formats()[0].description->height(), 720);
  EXPECT_EQ(sink()->frameDuration(), cmio::Time::Make(1, 240));
  auto next_producer = base::MakeRefCounted<cmio::Client>(9, 9);
  EXPECT_TRUE(sink()->AuthorizedToStartStream(next_producer.get()));
}

TEST_F(ExtensionDeviceSourceConfigurationTest, RepublishRetriesWithGrowingPauses) {
  device_->refuse_sink_removals = 8;
  auto old_sink = sink();
  RetireSink();
  // Eight refusals: 100 + 200 + 400 + 5 x 800 ms before the ninth attempt
  // (retirement came within the first 20 ms).
  task_environment_.FastForwardBy(base::Milliseconds(4650));
  EXPECT_FALSE(log_.Contains("Republished the virtual camera sink"));
  task_environment_.FastForwardBy(base::Milliseconds(60));
  std::vector<std::string> pauses;
  for (const std::string& line : log_.lines()) {
    if (line.starts_with("Unable to republish the virtual camera sink; retrying in "))
      pauses.push_back(line.substr(57, line.find(" ms") - 57));
  }
  // The first five are logged each time; later ones only now and then.
  EXPECT_EQ(pauses, (std::vector<std::string>{"100", "200", "400", "800", "800"}));
  EXPECT_TRUE(log_.Contains("Republished the virtual camera sink after producer teardown"));
  EXPECT_NE(sink(), old_sink);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, EndlessRetriesLogRarely) {
  device_->refuse_sink_removals = 1000;
  RetireSink();
  task_environment_.FastForwardBy(base::Seconds(160));  // About 200 attempts.
  const size_t logged = log_.CountContaining("Unable to republish the virtual camera sink");
  EXPECT_GE(logged, 5u);
  EXPECT_LE(logged, 8u);
}

TEST_F(ExtensionDeviceSourceConfigurationTest, AReplacementTheDeviceRefusesRestoresThePriorSink) {
  device_->refuse_sink_additions = 1;
  auto old_sink = sink();
  RetireSink();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(log_.Contains(
      "Unable to publish a replacement virtual camera sink; restored the prior sink: "));
  EXPECT_EQ(sink(), old_sink);
  EXPECT_FALSE(old_sink->isRetiring());
  auto next_producer = base::MakeRefCounted<cmio::Client>(9, 9);
  EXPECT_TRUE(old_sink->AuthorizedToStartStream(next_producer.get()));
}

TEST_F(ExtensionDeviceSourceConfigurationTest, AFailedRebuildKeepsTheStreamsAsTheyWere) {
  device_->refuse_source_additions = 1;
  auto old_stream = camera()->stream();
  auto result = device_source_->configureStream(k720p60, /*replaceSink=*/false);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(device_source_->configuredConfiguration(), kDefaultStreamConfiguration);
  EXPECT_EQ(camera()->stream(), old_stream);
  EXPECT_EQ(device_source_->device()->Streams().size(), 2u);
  StartCamera();
  task_environment_.FastForwardBy(base::Milliseconds(50));
  EXPECT_GT(SentCount(), 0u);
}

TEST(RepublishRetryDelayTest, DoublesFrom100MillisecondsAndStaysAt800) {
  const std::pair<int, int> cases[] = {{-1, 0},  {0, 50},  {1, 100}, {2, 200},
                                       {3, 400}, {4, 800}, {5, 800}, {1000, 800}};
  for (auto [attempt, milliseconds] : cases) {
    EXPECT_EQ(ExtensionDeviceSource::republishRetryDelay(attempt),
              base::Milliseconds(milliseconds))
        << attempt;
  }
}

}  // namespace
}  // namespace orvo_vcam
