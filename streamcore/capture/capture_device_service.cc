// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_device_service.h"

#include <utility>

#include "base/check.h"
#include "base/no_destructor.h"

namespace streamcore {

namespace {

struct ServiceState {
  bool running = false;
  CaptureShutdownOracle oracle;
};

ServiceState& State() {
  static base::NoDestructor<ServiceState> state;
  return *state;
}

}  // namespace

void InitializeCaptureDeviceService(CaptureShutdownOracle shutdown_oracle) {
  ServiceState& state = State();
  CHECK(!state.running) << "capture device service started twice";
  state.running = true;
  state.oracle = std::move(shutdown_oracle);
}

void ShutdownCaptureDeviceService() {
  ServiceState& state = State();
  CHECK(state.running) << "capture device service is not running";
  state.running = false;
  state.oracle.Reset();
}

bool IsCaptureDeviceServiceRunning() {
  return State().running;
}

bool IsCaptureDeviceServiceConsumerShuttingDown() {
  const ServiceState& state = State();
  return state.running && state.oracle && state.oracle.Run();
}

}  // namespace streamcore
