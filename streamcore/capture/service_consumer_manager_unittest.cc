// Copyright Orvo Studio authors.
#include "streamcore/capture/service_consumer_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/capture/video_capture_device_service.h"

namespace streamcore {
namespace {

using Manager = ServiceConsumerManager<int,
                                       VideoCaptureDeviceDescriptor,
                                       ProducerId,
                                       internal::NoOptions,
                                       VideoCaptureDeviceService::Callbacks>;

// Every notification of every consumer, as "<consumer> <what>".
struct Notifications {
  std::vector<std::string> lines;

  VideoCaptureDeviceService::Callbacks For(const std::string& consumer) {
    VideoCaptureDeviceService::Callbacks callbacks;
    callbacks.on_status_changed = base::BindRepeating(
        [](Notifications* self, std::string consumer, ProducerId, CaptureDeviceStatus status,
           std::optional<VideoCaptureError>) {
          self->lines.push_back(consumer + " status " +
                                std::to_string(static_cast<int>(status)));
        },
        this, consumer);
    callbacks.on_visible_rect_changed = base::BindRepeating(
        [](Notifications* self, std::string consumer, ProducerId, gfx::Rect rect) {
          self->lines.push_back(consumer + " rect " + rect.ToString());
        },
        this, consumer);
    callbacks.on_format_chain_changed = base::BindRepeating(
        [](Notifications* self, std::string consumer, ProducerId, FormatChainSnapshot chain) {
          self->lines.push_back(consumer + " chain " + std::to_string(chain.generation));
        },
        this, consumer);
    return callbacks;
  }
};

class ServiceConsumerManagerTest : public testing::Test {
 protected:
  ServiceConsumerManagerTest()
      : manager_(shutdown_.GetOracle(),
                 base::BindRepeating(
                     [](std::vector<int>* removed, Manager::ProducerInfo& info) {
                       removed->push_back(info.id.value());
                     },
                     &removed_),
                 base::SequencedTaskRunner::GetCurrentDefault()) {}

  void Settle() { base::RunLoop().RunUntilIdle(); }

  base::test::TaskEnvironment environment_;
  ShutdownSource shutdown_;
  std::vector<int> removed_;
  Notifications seen_;
  Manager manager_;
  const VideoCaptureDeviceDescriptor camera_a_{"A", "a"};
  const VideoCaptureDeviceDescriptor camera_b_{"B", "b"};
};

TEST_F(ServiceConsumerManagerTest, IdsAreSharedAcrossProducersAndTheLastLeaverRemoves) {
  base::test::ScopedLogCapture logs;
  logs.SetMinLogLevel(-3);
  Manager::ProducerInfo& a = manager_.AddProducer(camera_a_, 0);
  auto first = manager_.AddConsumer(a, seen_.For("first"));
  auto second = manager_.AddConsumer(a, seen_.For("second"));
  Manager::ProducerInfo& b = manager_.AddProducer(camera_b_, 0);
  auto third = manager_.AddConsumer(b, seen_.For("third"));
  EXPECT_EQ(first.consumer_id.value(), 1);
  EXPECT_EQ(second.consumer_id.value(), 2);
  EXPECT_EQ(third.consumer_id.value(), 3);
  EXPECT_EQ(third.producer_id.value(), 2);

  std::move(first.release_closure).Run();
  Settle();
  EXPECT_TRUE(logs.Contains("Removing receiver for device: 1  (ref remaining: 1)"));
  EXPECT_TRUE(removed_.empty());
  manager_.RemoveConsumer(a.id, ConsumerId::FromUnsafeValue(7));
  EXPECT_TRUE(logs.Contains("Ignoring missing consumer removal: 7"));
  std::move(second.release_closure).Run();
  Settle();
  EXPECT_EQ(removed_, std::vector<int>{1});
  manager_.RemoveConsumer(ProducerId::FromUnsafeValue(1), second.consumer_id);
  EXPECT_TRUE(logs.Contains("Ignoring consumer removal for missing producer: 1"));
}

TEST_F(ServiceConsumerManagerTest, StaleAndOutOfOrderNotificationsAreDropped) {
  Manager::ProducerInfo& a = manager_.AddProducer(camera_a_, 0);
  auto consumer = manager_.AddConsumer(a, seen_.For("c"));
  a.device_epoch = 1;
  auto chains = manager_.MakeFormatChainCallback(a.id, 1);
  for (uint64_t generation : {1, 3, 2, 4})
    chains.Run(FormatChainSnapshot{generation, {}});
  Settle();
  // A callback made for an earlier configuration of the device.
  auto stale_rect = manager_.MakeVisibleRectCallback(a.id, 0);
  stale_rect.Run(gfx::Rect(0, 0, 2, 2));
  Settle();
  EXPECT_EQ(seen_.lines, (std::vector<std::string>{"c chain 1", "c chain 3", "c chain 4"}));
  EXPECT_FALSE(a.visible_rect);
}

TEST_F(ServiceConsumerManagerTest, AnUnchangedBaselineFansOutOnce) {
  Manager::ProducerInfo& a = manager_.AddProducer(camera_a_, 0);
  auto consumer = manager_.AddConsumer(a, seen_.For("c"));
  FormatChainStep baseline;
  baseline.format.frame_size = gfx::Size(640, 480);
  manager_.SetFormatChainBaseline(a, baseline);
  manager_.SetFormatChainBaseline(a, baseline);
  baseline.format.frame_size = gfx::Size(1280, 720);
  manager_.SetFormatChainBaseline(a, baseline);
  Settle();
  EXPECT_EQ(seen_.lines, (std::vector<std::string>{"c chain 0", "c chain 0"}));
}

TEST_F(ServiceConsumerManagerTest, AnErrorReachesEveryConsumerThenRemovesTheProducer) {
  base::test::ScopedLogCapture logs;
  logs.SetMinLogLevel(-3);
  Manager::ProducerInfo& a = manager_.AddProducer(camera_a_, 0);
  const ProducerId id = a.id;
  auto first = manager_.AddConsumer(a, seen_.For("first"));
  auto second = manager_.AddConsumer(a, seen_.For("second"));
  auto status = manager_.MakeStatusChangedCallback(id, 0);
  status.Run(CaptureDeviceStatus::kError, VideoCaptureError::kV4L2UnsupportedPixelFormat);
  status.Run(CaptureDeviceStatus::kStarted, std::nullopt);
  Settle();
  EXPECT_EQ(seen_.lines, (std::vector<std::string>{"first status 2", "second status 2"}));
  EXPECT_EQ(removed_, std::vector<int>{1});
  manager_.NotifyChangeStatusByProducerID(id, CaptureDeviceStatus::kStopped, std::nullopt);
  EXPECT_TRUE(logs.Contains("Ignoring status change for removed producer: 1"));
}

TEST_F(ServiceConsumerManagerTest, RemovingAllCutsEveryHandedOutCallback) {
  Manager::ProducerInfo& a = manager_.AddProducer(camera_a_, 0);
  auto consumer = manager_.AddConsumer(a, seen_.For("c"));
  auto rect = manager_.MakeVisibleRectCallback(a.id, 0);
  manager_.AddProducer(camera_b_, 0);
  manager_.RemoveAllProducers();
  EXPECT_EQ(removed_, (std::vector<int>{1, 2}));
  rect.Run(gfx::Rect(0, 0, 2, 2));
  std::move(consumer.release_closure).Run();
  Settle();
  EXPECT_TRUE(seen_.lines.empty());
  EXPECT_EQ(removed_.size(), 2u);
}

}  // namespace
}  // namespace streamcore
