// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_device_service.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"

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
