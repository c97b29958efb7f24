// Copyright Orvo Studio authors.
#include "streamcore/capture/video_capture_device_service_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/shutdown_source.h"

namespace streamcore {
namespace {

// What happened to the scripted devices, in order, e.g. "1 start",
// "1 stop", "1 deleted" (devices are numbered as the factory makes them).
using EventLog = std::vector<std::string>;

class ScriptedDevice : public VideoCaptureDevice {
 public:
  ScriptedDevice(int number, EventLog* log, std::unique_ptr<Client>* client_out)
      : number_(number), log_(log), client_out_(client_out) {}
  ~ScriptedDevice() override { Note("deleted"); }

  void AllocateAndStart(const VideoCaptureParams& params, std::unique_ptr<Client> client) override {
    Note("start " + std::to_string(static_cast<int>(params.requested_format.frame_rate)));
    client->OnStarted();
    *client_out_ = std::move(client);
  }
  void UpdateSDRWhiteLevel(float level) override {
    Note("sdr " + std::to_string(static_cast<int>(level)));
  }
  void StopAndDeAllocate() override {
    Note("stop");
    client_out_->reset();
  }

 private:
  void Note(const std::string& what) { log_->push_back(std::to_string(number_) + " " + what); }

  const int number_;
  EventLog* const log_;
  std::unique_ptr<Client>* const client_out_;
};

// Creates scripted devices, or fails with `error` when it is set; answers
// in a later task, as every factory does.
class ScriptedFactory : public VideoCaptureDeviceFactory {
 public:
  ScriptedFactory(EventLog* log, std::unique_ptr<VideoCaptureDevice::Client>* client)
      : log_(log), client_(client) {}

  void CreateDevice(const VideoCaptureDeviceDescriptor&,
                    scoped_refptr<base::SequencedTaskRunner> task_runner,
                    CreateDeviceCallback callback) override {
    const int number = ++created_;
    task_runner->PostTask(
        FROM_HERE, base::BindOnce(
                       [](int number, VideoCaptureError error, EventLog* log,
                          std::unique_ptr<VideoCaptureDevice::Client>* client,
                          CreateDeviceCallback callback) {
                         log->push_back(std::to_string(number) + " created");
                         std::move(callback).Run(
                             error != VideoCaptureError::kNone
                                 ? VideoCaptureErrorOrDevice(error)
                                 : VideoCaptureErrorOrDevice(
                                       std::make_unique<ScriptedDevice>(number, log, client)));
                       },
                       number, error_, log_, client_, std::move(callback)));
  }
  void GetDevicesInfo(DeviceInfoCallback callback) override { std::move(callback).Run({}); }

  VideoCaptureError error_ = VideoCaptureError::kNone;

 private:
  EventLog* const log_;
  std::unique_ptr<VideoCaptureDevice::Client>* const client_;
  int created_ = 0;
};

// One consumer's notifications as text, e.g. "status 1", "rect 0,0 4x2",
// "chain 1 steps".
struct ConsumerLog {
  std::vector<std::string> events;

  VideoCaptureDeviceService::Callbacks Callbacks() {
    VideoCaptureDeviceService::Callbacks callbacks;
    callbacks.on_status_changed = base::BindRepeating(
        [](ConsumerLog* self, ProducerId, CaptureDeviceStatus status,
           std::optional<VideoCaptureError> error) {
          self->events.push_back("status " + std::to_string(static_cast<int>(status)) +
                                 (error ? " " + std::to_string(static_cast<int>(*error)) : ""));
        },
        this);
    callbacks.on_visible_rect_changed = base::BindRepeating(
        [](ConsumerLog* self, ProducerId, gfx::Rect rect) {
          self->events.push_back("rect " + rect.ToString());
        },
        this);
    callbacks.on_device_metrics_changed =
        base::BindRepeating([](ProducerId, CaptureDeviceMetrics) {});
    callbacks.on_format_chain_changed = base::BindRepeating(
        [](ConsumerLog* self, ProducerId, FormatChainSnapshot chain) {
          self->events.push_back("chain " + std::to_string(chain.steps.size()) + " steps");
        },
        this);
    return callbacks;
  }
};

VideoCaptureParams Params(float frame_rate, float sdr_white_level = 203.0f) {
  VideoCaptureParams params;
  params.requested_format =
      VideoCaptureFormat(gfx::Size(4, 2), frame_rate, media::PIXEL_FORMAT_I420);
  params.sdr_white_level = sdr_white_level;
  return params;
}

class VideoCaptureDeviceServiceImplTest : public testing::Test {
 protected:
  VideoCaptureDeviceServiceImplTest() {
    auto factory = std::make_unique<ScriptedFactory>(&devices_, &client_);
    factory_ = factory.get();
    service_ = VideoCaptureDeviceService::CreateForTesting(
        std::move(factory), shutdown_.GetOracle(), base::SequencedTaskRunner::GetCurrentDefault());
  }

  std::unique_ptr<ScopedVideoCaptureSessionHandle> Open(ConsumerLog& log,
                                                        const VideoCaptureParams& params) {
    return service_->CreateDeviceAndStartCapturing(camera_, params, log.Callbacks(), "");
  }

  void DeliverFrame() {
    std::vector<uint8_t> i420(4 * 2 * 3 / 2, 0x80);
    client_->OnIncomingCapturedData(i420.data(), static_cast<int>(i420.size()),
                                    VideoCaptureFormat(gfx::Size(4, 2), 30,
                                                       media::PIXEL_FORMAT_I420),
                                    gfx::ColorSpace(), 0, false, base::TimeTicks::Now(),
                                    base::TimeDelta());
  }

  base::test::TaskEnvironment environment_;
  ShutdownSource shutdown_;
  EventLog devices_;
  std::unique_ptr<VideoCaptureDevice::Client> client_;
  ScriptedFactory* factory_ = nullptr;
  std::unique_ptr<VideoCaptureDeviceService> service_;
  const VideoCaptureDeviceDescriptor camera_{"Camera", "cam-1"};
};

TEST_F(VideoCaptureDeviceServiceImplTest, ConsumersWithMatchingParamsShareOneDevice) {
  base::test::ScopedLogCapture logs;
  logs.SetMinLogLevel(-3);
  ConsumerLog first, second;
  auto first_handle = Open(first, Params(30));
  base::RunLoop().RunUntilIdle();
  DeliverFrame();
  base::RunLoop().RunUntilIdle();
  // Another SDR white level still joins the running device.
  auto second_handle = Open(second, Params(30, 100));
  base::RunLoop().RunUntilIdle();

  EXPECT_EQ(logs.CountContaining("Creating initial device: Camera"), 1u);
  EXPECT_EQ(devices_, (EventLog{"1 created", "1 start 30"}));
  EXPECT_EQ(first_handle->producer_id(), second_handle->producer_id());
  EXPECT_EQ(second_handle->visible_rect(), gfx::Rect(0, 0, 4, 2));
  // The first frame's chain replaces the requested baseline.
  EXPECT_EQ(first.events, (std::vector<std::string>{"status 1", "rect 0,0 4x2", "chain 2 steps"}));
  // A joining consumer hears nothing until it asks for the chain.
  EXPECT_TRUE(second.events.empty());
  second_handle->ReplayFormatChain();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(second.events, (std::vector<std::string>{"chain 2 steps"}));

  // Both read frames from the one relay.
  scoped_refptr<FramePromiseRelay> first_relay = first_handle->TakeFramePromiseRelay();
  scoped_refptr<FramePromiseRelay> second_relay = second_handle->TakeFramePromiseRelay();
  EXPECT_EQ(first_relay, second_relay);
  DeliverFrame();
  ASSERT_TRUE(first_relay->Latest());
  EXPECT_EQ(first_relay->Latest()->info.coded_size, gfx::Size(4, 2));
  EXPECT_EQ(first_relay->published_count(), 2u);

  // The device stays until its last consumer leaves; then it is stopped
  // before it is deleted.
  first_handle.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(devices_.size(), 2u);
  second_handle.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(devices_, (EventLog{"1 created", "1 start 30", "1 stop", "1 deleted"}));
}

TEST_F(VideoCaptureDeviceServiceImplTest, OtherParamsReplaceTheDeviceAndTellItsConsumers) {
  ConsumerLog first, second;
  auto first_handle = Open(first, Params(30));
  base::RunLoop().RunUntilIdle();
  auto second_handle = Open(second, Params(60));
  base::RunLoop().RunUntilIdle();

  EXPECT_NE(first_handle->producer_id(), second_handle->producer_id());
  EXPECT_EQ(devices_, (EventLog{"1 created", "1 start 30", "1 stop", "1 deleted", "2 created",
                                "2 start 60"}));
  // The first consumer learns its device stopped instead of freezing.
  EXPECT_EQ(first.events, (std::vector<std::string>{"status 1", "status 0"}));
  EXPECT_EQ(second.events, (std::vector<std::string>{"status 1"}));
}

TEST_F(VideoCaptureDeviceServiceImplTest, AFactoryErrorEndsTheProducer) {
  factory_->error_ = VideoCaptureError::kV4L2FailedToOpenV4L2DeviceDriverFile;
  ConsumerLog consumer;
  auto handle = Open(consumer, Params(30));
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(consumer.events, (std::vector<std::string>{"status 2 6"}));
  // Error is a producer's last word: the chain is gone with it.
  handle->ReplayFormatChain();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(consumer.events.size(), 1u);

  base::test::ScopedLogCapture logs;
  logs.SetMinLogLevel(-3);
  handle.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(logs.Contains("Ignoring consumer removal for missing producer: 1"));
  // A new request opens the camera again, as a new producer.
  factory_->error_ = VideoCaptureError::kNone;
  handle = Open(consumer, Params(30));
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(handle->producer_id().value(), 2);
}

TEST_F(VideoCaptureDeviceServiceImplTest, ADeviceArrivingForAGoneProducerIsNeverStarted) {
  ConsumerLog consumer;
  Open(consumer, Params(30)).reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(devices_, (EventLog{"1 created", "1 deleted"}));
}

TEST_F(VideoCaptureDeviceServiceImplTest, RestartKeepsConsumersAndDropsTheOldDevicesNews) {
  ConsumerLog consumer;
  auto handle = Open(consumer, Params(30));
  base::RunLoop().RunUntilIdle();
  handle->UpdateSDRWhiteLevel(100);
  base::RunLoop().RunUntilIdle();
  // The old client's notifications are still on their way when it restarts.
  client_->OnStarted();
  service_->RestartCaptureDevice(camera_);
  base::RunLoop().RunUntilIdle();

  EXPECT_EQ(devices_, (EventLog{"1 created", "1 start 30", "1 sdr 100", "1 stop", "1 deleted",
                                "2 created", "2 start 30"}));
  // The restart resets the chain to the requested baseline; the old
  // device's late "started" is dropped.
  EXPECT_EQ(consumer.events,
            (std::vector<std::string>{"status 1", "chain 1 steps", "status 1"}));
  std::vector<VideoCaptureDeviceService::DeviceFormatChain> chains;
  service_->GetFormatChains(base::BindOnce(
      [](std::vector<VideoCaptureDeviceService::DeviceFormatChain>* out,
         std::vector<VideoCaptureDeviceService::DeviceFormatChain> in) { *out = std::move(in); },
      &chains));
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].descriptor.device_id, "cam-1");
}

TEST_F(VideoCaptureDeviceServiceImplTest, DestroyingTheServiceStopsEveryDevice) {
  ConsumerLog consumer;
  auto handle = Open(consumer, Params(30));
  base::RunLoop().RunUntilIdle();
  service_.reset();
  handle.reset();  // Harmless once the service is gone.
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(devices_, (EventLog{"1 created", "1 start 30", "1 stop", "1 deleted"}));
}

}  // namespace
}  // namespace streamcore
