// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_device_service.h"

#include <gtest/gtest.h>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/task/bind_post_task.h"
#include "base/test/expect_in_child.h"
#include "base/test/task_environment.h"

namespace streamcore {
namespace {

TEST(CaptureDeviceServiceTest, RunsBetweenStartAndStopAndAsksItsOracle) {
  bool shutting_down = false;
  EXPECT_FALSE(IsCaptureDeviceServiceRunning());
  EXPECT_FALSE(IsCaptureDeviceServiceConsumerShuttingDown());
  InitializeCaptureDeviceService(base::BindRepeating(
      [](const bool* flag) { return *flag; }, &shutting_down));
  EXPECT_TRUE(IsCaptureDeviceServiceRunning());
  EXPECT_FALSE(IsCaptureDeviceServiceConsumerShuttingDown());
  shutting_down = true;
  EXPECT_TRUE(IsCaptureDeviceServiceConsumerShuttingDown());
  ShutdownCaptureDeviceService();
  EXPECT_FALSE(IsCaptureDeviceServiceRunning());
  // A stopped service forgets its oracle.
  EXPECT_FALSE(IsCaptureDeviceServiceConsumerShuttingDown());

  // It can run again, as for the next session of a test program.
  InitializeCaptureDeviceService(base::BindRepeating([] { return false; }));
  EXPECT_TRUE(IsCaptureDeviceServiceRunning());
  ShutdownCaptureDeviceService();
}

TEST(CaptureDeviceServiceTest, TheCameraServiceRunsOnItsOwnThreadAndSharesTheFakeCamera) {
  EXPECT_IN_CHILD({
    base::CommandLine::ForCurrentProcess()->AppendSwitch("use-fake-device-for-media-stream");
    base::test::TaskEnvironment environment;
    InitializeCaptureDeviceService(base::BindRepeating([] { return false; }));
    auto& service = GetVideoCaptureDeviceService();
    CHILD_EXPECT(&service == &GetVideoCaptureDeviceService());

    std::vector<VideoCaptureDeviceInfo> devices;
    base::RunLoop listed;
    service.AsyncCall(&VideoCaptureDeviceService::GetDevicesInfo)
        .WithArgs(base::BindPostTaskToCurrentDefault(base::BindOnce(
            [](std::vector<VideoCaptureDeviceInfo>* out, base::OnceClosure done,
               std::vector<VideoCaptureDeviceInfo> in) {
              *out = std::move(in);
              std::move(done).Run();
            },
            &devices, listed.QuitClosure())));
    listed.Run();
    CHILD_EXPECT(devices.size() == 1);
    CHILD_EXPECT(devices[0].descriptor.device_id == "test123");

    // The consumer hears, on this thread, that the camera started.
    VideoCaptureParams params;
    params.requested_format = devices[0].supported_formats.front();
    base::RunLoop started;
    VideoCaptureDeviceService::Callbacks callbacks;
    callbacks.on_visible_rect_changed = base::BindRepeating([](ProducerId, gfx::Rect) {});
    callbacks.on_device_metrics_changed =
        base::BindRepeating([](ProducerId, CaptureDeviceMetrics) {});
    callbacks.on_status_changed = base::BindRepeating(
        [](base::RepeatingClosure done, ProducerId, CaptureDeviceStatus status,
           std::optional<VideoCaptureError>) {
          if (status == CaptureDeviceStatus::kStarted)
            done.Run();
        },
        started.QuitClosure());
    std::unique_ptr<ScopedVideoCaptureSessionHandle> handle;
    service.AsyncCall(&VideoCaptureDeviceService::CreateDeviceAndStartCapturing)
        .WithArgs(devices[0].descriptor, params, std::move(callbacks), std::string())
        .Then(base::BindOnce(
            [](std::unique_ptr<ScopedVideoCaptureSessionHandle>* out,
               std::unique_ptr<ScopedVideoCaptureSessionHandle> in) { *out = std::move(in); },
            &handle));
    started.Run();
    CHILD_EXPECT(handle != nullptr);
    handle.reset();
    ShutdownCaptureDeviceService();
  });
}

TEST(CaptureDeviceServiceDeathTest, AskingForTheCameraServiceBeforeStartStopsTheProcess) {
  EXPECT_DEATH(GetVideoCaptureDeviceService(), "capture_shutdown_oracle_");
}

TEST(CaptureDeviceServiceDeathTest, UnbalancedStartsAndStopsStopTheProcess) {
  EXPECT_DEATH(ShutdownCaptureDeviceService(), "not running");
  InitializeCaptureDeviceService(base::BindRepeating([] { return false; }));
  EXPECT_DEATH(InitializeCaptureDeviceService(
                   base::BindRepeating([] { return false; })),
               "started twice");
  ShutdownCaptureDeviceService();
}

}  // namespace
}  // namespace streamcore
