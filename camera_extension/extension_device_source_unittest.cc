// Copyright Orvo Studio authors.
#include "camera_extension/extension_device_source.h"

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "camera_extension/extension_provider_source.h"
#include "camera_extension/host_clock.h"
#include "camera_extension/test/device_source_test_base.h"

namespace orvo_vcam {
namespace {

using test::MakeProducerFrame;

constexpr cmio::Time k30fps = cmio::Time::Make(2000, 60000);
constexpr cmio::Time kDefaultDuration = cmio::Time::Make(1, 30);

class ExtensionDeviceSourceTest : public test::DeviceSourceTestBase {
 protected:
  // Producer frames at the configuration in force (1920 x 1080, 1/30 s).
  void Feed(uint8_t mark) {
    device_source_->consumeSinkFrame(MakeProducerFrame(1920, 1080, kDefaultDuration, mark));
  }
};

TEST_F(ExtensionDeviceSourceTest, DeviceAnswersOnlyWhatIsAsked) {
  EXPECT_FALSE(device_source_->DevicePropertiesFor({}).transport_type);
  EXPECT_FALSE(device_source_->DevicePropertiesFor({}).model);
  auto both = device_source_->DevicePropertiesFor(device_source_->AvailableProperties());
  EXPECT_EQ(both.transport_type, 0x76697274u);
  EXPECT_EQ(both.model, "studio.orvo.OrvoStudio.virtualcamera/1.0.1;protocol=1.0;capabilities=15");
}

TEST_F(ExtensionDeviceSourceTest, PublishesACameraStreamAndASinkStream) {
  auto streams = device_source_->device()->Streams();
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0]->localized_name(), "Orvo Studio Virtual Camera");
  EXPECT_EQ(streams[0]->direction(), cmio::StreamDirection::kSource);
  auto format = camera()->Formats();
  ASSERT_EQ(format.size(), 1u);
  EXPECT_EQ(format[0].description->width(), 1920);
  EXPECT_EQ(format[0].description->height(), 1080);
  EXPECT_EQ(format[0].description->codec(), kPixelFormat420v);
  EXPECT_EQ(camera()->frameDuration(), kDefaultDuration);
  EXPECT_EQ(streams[1]->localized_name(), "Orvo Studio Virtual Camera Input");
  EXPECT_EQ(streams[1]->direction(), cmio::StreamDirection::kSink);
  EXPECT_EQ(sink()->frameDuration(), cmio::Time::Make(1, 60));
}

TEST_F(ExtensionDeviceSourceTest, ProviderAnswersTheManufacturerOnly) {
  auto provider = ExtensionProviderSource::Create(MainThreadQueues());
  auto answer = provider->ProviderPropertiesFor(
      {cmio::Property::kProviderManufacturer, cmio::Property::kDeviceModel});
  EXPECT_EQ(answer.manufacturer, "Orvo");
  EXPECT_FALSE(provider->ProviderPropertiesFor({}).manufacturer);
  EXPECT_EQ(provider->provider()->Devices().size(), 1u);
}

TEST_F(ExtensionDeviceSourceTest, CameraStreamRefusesOtherFormatIndexesAndIgnoresDurations) {
  cmio::StreamProperties index0;
  index0.active_format_index = 0;
  EXPECT_TRUE(camera()->SetStreamProperties(index0).has_value());
  cmio::StreamProperties duration_only;
  duration_only.frame_duration = cmio::Time::Make(1, 60);
  EXPECT_TRUE(camera()->SetStreamProperties(duration_only).has_value());
  EXPECT_EQ(camera()->frameDuration(), kDefaultDuration);
  cmio::StreamProperties index1;
  index1.active_format_index = 1;
  auto refused = camera()->SetStreamProperties(index1);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, 1852797029);
  auto empty = camera()->StreamPropertiesFor({});
  EXPECT_FALSE(empty.active_format_index || empty.frame_duration);
}

TEST_F(ExtensionDeviceSourceTest, UpdateProducerFormatReplacesTheFormatAndNotifiesOnce) {
  auto description = cmio::FormatDescription::CreateVideo(kPixelFormat420v, 1280, 720);
  const cmio::Time sixty = cmio::Time::Make(1, 60);
  camera()->updateProducerFormat(cmio::StreamFormat{*description, sixty, sixty}, sixty);
  ASSERT_EQ(camera()->Formats().size(), 1u);
  EXPECT_EQ(camera()->Formats()[0].description->width(), 1280);
  EXPECT_EQ(camera()->frameDuration(), sixty);
  ASSERT_EQ(host_.notified.size(), 1u);
  EXPECT_EQ(host_.notified[0].properties.active_format_index, 0);
  EXPECT_EQ(host_.notified[0].properties.frame_duration, sixty);
}

TEST_F(ExtensionDeviceSourceTest, WithoutAProducerEveryTickSendsBlackAtTheTickTime) {
  StartCamera();
  task_environment_.FastForwardBy(base::Seconds(1));
  // One tick at the start and one per 1/30 s after it.
  ASSERT_GE(SentCount(), 30u);
  ASSERT_LE(SentCount(), 31u);
  for (size_t i = 0; i < SentCount(); ++i) {
    const auto& sent = host_.sent[i];
    EXPECT_EQ(sent.width, 1920);
    EXPECT_EQ(sent.height, 1080);
    EXPECT_EQ(sent.luma_first, 16);
    EXPECT_EQ(sent.luma_last, 16);
    EXPECT_EQ(sent.chroma_first, 128);
    EXPECT_EQ(sent.chroma_last, 128);
    EXPECT_EQ(sent.duration, kDefaultDuration);
    EXPECT_EQ(static_cast<uint64_t>(sent.presentation_time.value), sent.host_time_ns);
    EXPECT_EQ(sent.discontinuity, 0u);
  }
  EXPECT_EQ(host_.sent[1].host_time_ns - host_.sent[0].host_time_ns, 33'333'000u);
}

TEST_F(ExtensionDeviceSourceTest, PlayoutWaitsForThreeFramesAndDiscardsStaleOnes) {
  StartCamera();
  Feed(1);
  Feed(2);
  task_environment_.FastForwardBy(base::Milliseconds(700));
  const size_t before = SentCount();
  EXPECT_EQ(LumaOf(before - 1), 16);  // Two frames are not enough.
  task_environment_.FastForwardBy(base::Milliseconds(400));
  Feed(3);
  // Frames 1 and 2 are over a second old by now: each costs a black tick.
  const size_t at_third = SentCount();
  task_environment_.FastForwardBy(base::Milliseconds(100));
  ASSERT_GE(SentCount(), at_third + 3);
  EXPECT_EQ(LumaOf(at_third), 16);
  EXPECT_EQ(LumaOf(at_third + 1), 16);
  EXPECT_EQ(LumaOf(at_third + 2), 3);
}

TEST_F(ExtensionDeviceSourceTest, AFrameIsShownUpTo999999999NanosecondsOfAge) {
  struct Case {
    uint64_t age;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{999'999'999, true}, Case{1'000'000'000, false}}) {
    device_source_->producerStopped();
    Feed(1);
    Feed(2);
    Feed(3);
    const uint64_t received = HostTimeNanoseconds();
    auto first = device_source_->bufferedOrvoFrame(received);
    ASSERT_TRUE(first);
    // Frames 2 and 3 arrived at the same time; the queue is drained first.
    device_source_->bufferedOrvoFrame(received);
    device_source_->bufferedOrvoFrame(received);
    EXPECT_EQ(device_source_->bufferedOrvoFrame(received + c.age).has_value(), c.shown)
        << c.age;
  }
}

TEST_F(ExtensionDeviceSourceTest, ABurstLeavesTheNewestSixQueued) {
  for (uint8_t mark = 1; mark <= 9; ++mark)
    Feed(mark);
  const uint64_t now = HostTimeNanoseconds();
  for (uint8_t expected = 4; expected <= 9; ++expected) {
    auto frame = device_source_->bufferedOrvoFrame(now);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->sampleBuffer->image_buffer()->plane(0)[0], expected);
  }
  // Then the last one repeats.
  auto repeated = device_source_->bufferedOrvoFrame(now);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->sampleBuffer->image_buffer()->plane(0)[0], 9);
}

TEST_F(ExtensionDeviceSourceTest, ASlowProducersLastFrameRepeatsInFreshBuffers) {
  StartCamera();
  Feed(7);
  Feed(8);
  Feed(9);
  const size_t start = SentCount();
  task_environment_.FastForwardBy(base::Milliseconds(500));
  ASSERT_GE(SentCount(), start + 10);
  for (size_t i = start + 3; i < SentCount(); ++i)
    EXPECT_EQ(LumaOf(i), 9);
  // Copied afresh each tick: the two samples a client still holds are two
  // buffers.
  ASSERT_EQ(host_.recent.size(), 2u);
  EXPECT_NE(host_.recent[0]->image_buffer(), host_.recent[1]->image_buffer());
}

TEST_F(ExtensionDeviceSourceTest, AfterTheProducerStopsTheLastFrameShowsUntilStaleThenBlack) {
  StartCamera();
  Feed(1);
  Feed(2);
  Feed(3);
  task_environment_.FastForwardBy(base::Milliseconds(150));
  device_source_->producerStopped();
  const size_t stopped_at = SentCount();
  task_environment_.FastForwardBy(base::Milliseconds(700));
  EXPECT_EQ(LumaOf(SentCount() - 1), 3);
  task_environment_.FastForwardBy(base::Milliseconds(300));
  EXPECT_EQ(LumaOf(SentCount() - 1), 16);
  EXPECT_GT(SentCount(), stopped_at);
}

// An odd size (1921 x 1080) never gets this far: a shared buffer of that
// size is refused when it is mapped.
TEST_F(ExtensionDeviceSourceTest, ProducerFramesAreCheckedBeforeTheyCount) {
  struct Case {
    int width, height;
    cmio::Time duration;
    bool accepted;
  };
  const Case cases[] = {
      {7680, 4320, kDefaultDuration, true},       {7680, 4322, kDefaultDuration, false},
      {7682, 2, kDefaultDuration, false},
      {640, 480, cmio::Time::Make(1, 240), true}, {640, 480, cmio::Time::Make(1, 1), true},
      {640, 480, cmio::Time::Make(1, 241), false}, {640, 480, cmio::Time::Make(2, 1), false},
      {640, 480, cmio::Time::Make(0, 30), false},  {640, 480, cmio::Time::Invalid(), false},
  };
  for (const Case& c : cases) {
    const auto before = device_source_->configuredConfiguration();
    device_source_->consumeSinkFrame(MakeProducerFrame(c.width, c.height, c.duration, 1));
    task_environment_.RunUntilIdle();
    const auto after = device_source_->configuredConfiguration();
    // An accepted frame of another configuration changes the camera stream.
    EXPECT_EQ(after != before, c.accepted) << c.width << "x" << c.height << " "
                                           << c.duration.value << "/" << c.duration.timescale;
  }
}

TEST_F(ExtensionDeviceSourceTest, SecondClientSharesTheTimerUntilBothStop) {
  StartCamera();
  StartCamera();
  task_environment_.FastForwardBy(base::Milliseconds(100));
  const size_t two_clients = SentCount();
  EXPECT_LE(two_clients, 5u);  // One timer, not two.
  EXPECT_TRUE(camera()->StopStream().has_value());
  task_environment_.FastForwardBy(base::Milliseconds(100));
  EXPECT_GT(SentCount(), two_clients);
  EXPECT_TRUE(camera()->StopStream().has_value());
  task_environment_.RunUntilIdle();
  const size_t stopped = SentCount();
  task_environment_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(SentCount(), stopped);
}

TEST_F(ExtensionDeviceSourceTest, StartingAStreamThatIsNotPublishedFailsWithStop) {
  auto description = cmio::FormatDescription::CreateVideo(kPixelFormat420v, 64, 64);
  auto stray = ExtensionStreamSource::Create(
      "stray", "id", cmio::StreamFormat{*description, kDefaultDuration, kDefaultDuration},
      kDefaultDuration, device_source_->device());
  auto started = stray->StartStream();
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().code, 1937010544);
}

TEST_F(ExtensionDeviceSourceTest, DisconnectOfTheSinksClientStopsItsConsumption) {
  auto producer = base::MakeRefCounted<cmio::Client>(1, 1);
  auto other = base::MakeRefCounted<cmio::Client>(2, 2);
  ASSERT_TRUE(sink()->AuthorizedToStartStream(producer.get()));
  device_source_->clientDisconnected(other.get());
  EXPECT_FALSE(sink()->AuthorizedToStartStream(other.get()));
  device_source_->clientDisconnected(producer.get());
  EXPECT_TRUE(sink()->AuthorizedToStartStream(other.get()));
}

TEST(ExtensionDeviceSourceCopyTest, CopiesRowsAcrossStridesAndRefusesMismatches) {
  auto from = *gfx::SharedPixelBuffer::Create(1, kPixelFormat420v, 4, 2);
  auto to = *gfx::SharedPixelBuffer::Create(2, kPixelFormat420v, 4, 2);
  from->writable_plane(0)[3] = 200;
  from->writable_plane(1)[1] = 90;
  EXPECT_TRUE(ExtensionDeviceSource::copyPixelBuffer(*from, *to));
  EXPECT_EQ(to->plane(0)[3], 200);
  EXPECT_EQ(to->plane(1)[1], 90);
  auto other_size = *gfx::SharedPixelBuffer::Create(3, kPixelFormat420v, 6, 2);
  EXPECT_FALSE(ExtensionDeviceSource::copyPixelBuffer(*from, *other_size));
  auto other_format = *gfx::SharedPixelBuffer::Create(4, 0x34323066, 4, 2);
  EXPECT_FALSE(ExtensionDeviceSource::copyPixelBuffer(*from, *other_format));
}

}  // namespace
}  // namespace orvo_vcam

namespace cmio {
namespace {

// Host times are nanoseconds since boot: they must survive a round trip
// through a time of scale 1e9 exactly, at any uptime.
TEST(CmioTimeTest, NanosecondsAreExactForLargeHostTimes) {
  const struct {
    Time time;
    int64_t nanoseconds;
  } kCases[] = {
      {Time::Make(4'356'842'349'000, 1'000'000'000), 4'356'842'349'000},
      {Time::Make(987'654'321'987'654'321, 1'000'000'000), 987'654'321'987'654'321},
      {Time::Make(2000, 60000), 33'333'333},
      {Time::Make(-1, 3), -333'333'333},
      {Time::Invalid(), 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.time.Nanoseconds(), c.nanoseconds) << c.time.value << "/" << c.time.timescale;
}

}  // namespace
}  // namespace cmio
