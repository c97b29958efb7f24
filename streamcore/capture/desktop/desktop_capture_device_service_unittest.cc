// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_device_service.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"

namespace streamcore {
namespace {

using Events = std::vector<std::string>;

// A desktop device that writes what it is asked into the test's log and
// reports itself started.
class FakeDesktopDevice final : public DesktopCaptureDevice {
 public:
  FakeDesktopDevice(int number, Events* log) : number_(number), log_(log) {}
  ~FakeDesktopDevice() override { Log("deleted"); }

  void AllocateAndStart(const VideoCaptureParams& params, std::unique_ptr<Client> client) override {
    Log("start " + base::NumberToString(params.requested_format.frame_rate));
    client_ = std::move(client);
    client_->OnStarted();
  }
  void StopAndDeAllocate() override {
    Log("stop");
    client_.reset();
  }
  void UpdateSDRWhiteLevel(float nits) override { Log("sdr " + base::NumberToString(nits)); }
  void UpdateFrameRate(float rate) override { Log("rate " + base::NumberToString(rate)); }
  void UpdateCursorCapture(bool cursor) override { Log(cursor ? "cursor on" : "cursor off"); }

 private:
  void Log(const std::string& text) {
    log_->push_back("device " + base::NumberToString(number_) + " " + text);
  }
  const int number_;
  Events* const log_;
  std::unique_ptr<Client> client_;
};

class DesktopCaptureDeviceServiceTest : public testing::Test {
 protected:
  DesktopCaptureDeviceServiceTest()
      : service_(DesktopCaptureDeviceService::CreateForTesting(
            ShutdownOracle(base::BindRepeating([] { return false; })))) {
    UseCaps({true, true, true});
  }
  ~DesktopCaptureDeviceServiceTest() override {
    // The devices' deletion is posted; it writes into the log.
    service_.reset();
    base::RunLoop().RunUntilIdle();
  }

  // Devices made from now on apply these changes live; none when `fail`.
  void UseCaps(DesktopCaptureDevice::LiveUpdateCaps caps, bool fail = false) {
    service_->SetDesktopCaptureDeviceCreatorForTesting(base::BindRepeating(
        [](DesktopCaptureDeviceServiceTest* test, DesktopCaptureDevice::LiveUpdateCaps caps,
           bool fail, const DesktopMediaID& id, DesktopCaptureOptions) {
          CreateDesktopCaptureDeviceResult result;
          if (fail)
            return result;
          const int number = ++test->devices_made_;
          test->log_.push_back("created " + base::NumberToString(number) + " for " + id.ToString());
          result.device = std::make_unique<FakeDesktopDevice>(number, &test->log_);
          result.caps = caps;
          return result;
        },
        this, caps, fail));
  }

  VideoCaptureParams Params(float rate) {
    VideoCaptureParams params;
    params.requested_format =
        VideoCaptureFormat(gfx::Size(1280, 720), rate, media::PIXEL_FORMAT_UNKNOWN);
    return params;
  }

  // A consumer whose callbacks write "<name>: ..." into the log.
  DesktopCaptureDeviceService::Callbacks Consumer(const std::string& name) {
    DesktopCaptureDeviceService::Callbacks callbacks;
    Events* log = &log_;
    callbacks.on_device_metrics_changed =
        base::BindRepeating([](DesktopProducerId, CaptureDeviceMetrics) {});
    callbacks.on_status_changed = base::BindRepeating(
        [](Events* log, std::string name, DesktopProducerId id, CaptureDeviceStatus status,
           std::optional<VideoCaptureError> error) {
          log->push_back(
              name + ": status " + base::NumberToString(static_cast<int>(status)) + " of " +
              base::NumberToString(id.GetUnsafeValue()) +
              (error ? " error " + base::NumberToString(static_cast<int>(*error)) : std::string()));
        },
        log, name);
    callbacks.on_visible_rect_changed = base::BindRepeating(
        [](Events* log, std::string name, DesktopProducerId, gfx::Rect rect) {
          log->push_back(name + ": rect " + base::NumberToString(rect.width()));
        },
        log, name);
    callbacks.on_top_left_changed = base::BindRepeating(
        [](Events* log, std::string name, DesktopProducerId, webrtc::DesktopVector point) {
          log->push_back(name + ": top-left " + base::NumberToString(point.x()));
        },
        log, name);
    callbacks.on_format_chain_changed = base::BindRepeating(
        [](Events* log, std::string name, DesktopProducerId, FormatChainSnapshot snapshot) {
          log->push_back(name + ": chain of " + base::NumberToString(snapshot.steps.size()));
        },
        log, name);
    return callbacks;
  }

  std::unique_ptr<ScopedDesktopCaptureSessionHandle> Start(const std::string& name,
                                                           float rate,
                                                           bool cursor = true) {
    DesktopCaptureOptions options = desktop_capture::CreateDesktopCaptureOptions();
    options.set_prefer_cursor_embedded(cursor);
    return service_->CreateDeviceAndStartCapturing(display_, options, Params(rate), Consumer(name));
  }

  bool Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }

  base::test::TaskEnvironment environment_;
  const DesktopMediaID display_{DesktopMediaID::TYPE_SCREEN, 7};
  Events log_;
  int devices_made_ = 0;
  std::unique_ptr<DesktopCaptureDeviceService> service_;
};

TEST_F(DesktopCaptureDeviceServiceTest, EqualRequestsShareOneDeviceAndTheCursorFlagSplitsThem) {
  auto a = Start("a", 30);
  auto b = Start("b", 30);
  auto c = Start("c", 30, /*cursor=*/false);
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(devices_made_, 2);
  EXPECT_EQ(a->state()->capture_device_id(), b->state()->capture_device_id());
  EXPECT_NE(a->state()->capture_device_id(), c->state()->capture_device_id());
  EXPECT_TRUE(Logged("a: status 1 of 1"));
  EXPECT_TRUE(Logged("b: status 1 of 1"));
  EXPECT_TRUE(Logged("c: status 1 of 2"));

  // The last consumer's leaving stops and deletes the device.
  a.reset();
  b.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(Logged("device 1 stop"));
  EXPECT_TRUE(Logged("device 1 deleted"));
  EXPECT_FALSE(Logged("device 2 stop"));
}

TEST_F(DesktopCaptureDeviceServiceTest, ASoleConsumersRateChangeIsAppliedInPlaceWhenTheDeviceCan) {
  auto a = Start("a", 30);
  bool moved = false;
  a->state()->SetOnSessionUpdatedCallback(base::BindRepeating(
      [](bool* moved, DesktopProducerId, scoped_refptr<FramePromiseRelay>) { *moved = true; },
      &moved));
  base::RunLoop().RunUntilIdle();
  a->UpdateMaxFrameRate(60);
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(Logged("device 1 rate 60"));
  EXPECT_EQ(devices_made_, 1);
  EXPECT_FALSE(moved);
  EXPECT_EQ(a->state()->capture_device_id().GetUnsafeValue(), 1);
}

TEST_F(DesktopCaptureDeviceServiceTest, AChangeTheDeviceCannotTakeMovesTheConsumerToANewDevice) {
  UseCaps({/*cursor=*/false, /*frame_rate=*/false, /*sdr_white_level=*/true});
  base::test::ScopedLogCapture capture;
  capture.SetMinLogLevel(-3);
  auto a = Start("a", 30);
  DesktopProducerId moved_to;
  a->state()->SetOnSessionUpdatedCallback(base::BindRepeating(
      [](DesktopProducerId* out, DesktopProducerId id, scoped_refptr<FramePromiseRelay> relay) {
        EXPECT_TRUE(relay);
        *out = id;
      },
      &moved_to));
  base::RunLoop().RunUntilIdle();
  log_.clear();
  a->UpdateMaxFrameRate(60);
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(moved_to.GetUnsafeValue(), 2);
  EXPECT_TRUE(Logged("created 2 for screen:7:0"));
  EXPECT_TRUE(Logged("device 1 stop"));
  EXPECT_TRUE(Logged("device 2 start 60"));
  // The new producer's recorded state reaches the consumer.
  EXPECT_TRUE(Logged("a: chain of 1"));
  EXPECT_TRUE(capture.Contains("Queueing StopAndDeAllocate for desktop capture producer 1."));

  // Setting what is already set does nothing at all.
  log_.clear();
  a->UpdateMaxFrameRate(60);
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(log_.empty());
}

TEST_F(DesktopCaptureDeviceServiceTest, ASharedDeviceIsNeverChangedForOneConsumer) {
  auto a = Start("a", 30);
  auto b = Start("b", 30);
  base::RunLoop().RunUntilIdle();
  a->UpdateSDRWhiteLevel(300);
  base::RunLoop().RunUntilIdle();
  EXPECT_FALSE(Logged("device 1 sdr 300"));
  EXPECT_EQ(a->state()->capture_device_id().GetUnsafeValue(), 2);
  EXPECT_EQ(b->state()->capture_device_id().GetUnsafeValue(), 1);
  EXPECT_FALSE(Logged("device 1 stop"));
}

TEST_F(DesktopCaptureDeviceServiceTest, ASourceWithoutBackendAndAnUnusableRateAreErrors) {
  UseCaps({}, /*fail=*/true);
  auto a = Start("a", 30);
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(Logged("a: status 2 of 1 error 155"));
  log_.clear();
  a->ReplayCurrentState();
  a->UpdateMaxFrameRate(10);
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(log_.empty());

  for (float rate : {std::numeric_limits<float>::quiet_NaN(), 0.0f, -5.0f,
                     std::numeric_limits<float>::infinity()}) {
    log_.clear();
    auto refused = Start("r", rate);
    base::RunLoop().RunUntilIdle();
    EXPECT_EQ(log_, (Events{"r: status 2 of 0 error 155"})) << rate;
  }
}

TEST_F(DesktopCaptureDeviceServiceTest, AReplayPostsTheRecordedStateInOrder) {
  auto a = Start("a", 30);
  base::RunLoop().RunUntilIdle();
  auto b = Start("b", 30);
  base::RunLoop().RunUntilIdle();
  log_.clear();
  b->ReplayCurrentState();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Events{"b: status 1 of 1", "b: chain of 1"}));
}

}  // namespace
}  // namespace streamcore
