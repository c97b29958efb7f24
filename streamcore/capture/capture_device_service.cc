// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_device_service.h"

#include <utility>

#include "base/check.h"
#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/no_destructor.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/thread.h"

namespace streamcore {

namespace {

struct ServiceState {
  bool running = false;
  CaptureShutdownOracle oracle;
  // Made on first use of the camera service.
  std::unique_ptr<base::Thread> capture_thread;
  base::SequenceBound<std::unique_ptr<VideoCaptureDeviceService>> camera_service;
  base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>> desktop_service;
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
  state.camera_service.Reset();
  state.desktop_service.Reset();
  if (state.capture_thread) {
    // The service's destruction posts each device's stop and deletion to
    // the capture thread; wait behind those too before the thread stops, so
    // no camera is left running.
    base::WaitableEvent flushed;
    scoped_refptr<base::SequencedTaskRunner> runner = state.capture_thread->task_runner();
    runner->PostTask(FROM_HERE, base::BindOnce(
                                    [](scoped_refptr<base::SequencedTaskRunner> runner,
                                       base::WaitableEvent* flushed) {
                                      runner->PostTask(FROM_HERE,
                                                       base::BindOnce(&base::WaitableEvent::Signal,
                                                                      base::Unretained(flushed)));
                                    },
                                    runner, &flushed));
    flushed.Wait();
    state.capture_thread->Stop();
  }
  state.capture_thread.reset();
  state.running = false;
  state.oracle.Reset();
}

base::SequenceBound<std::unique_ptr<VideoCaptureDeviceService>>& GetVideoCaptureDeviceService() {
  ServiceState& state = State();
  CHECK(state.running && state.oracle) << "capture_shutdown_oracle_";
  if (!state.capture_thread) {
    state.capture_thread = std::make_unique<base::Thread>("VideoCaptureSessionMac");
    // V4L2 devices watch their node on this thread's IO pump.
    CHECK(state.capture_thread->StartWithOptions(
        base::Thread::Options(base::MessagePumpType::IO, 0)));
    std::unique_ptr<VideoCaptureDeviceService> service =
        VideoCaptureDeviceService::CreateForCommandLine(
            *base::CommandLine::ForCurrentProcess(), ShutdownOracle(state.oracle),
            base::SequencedTaskRunner::GetCurrentDefault());
    if (service) {
      state.camera_service = base::SequenceBound<std::unique_ptr<VideoCaptureDeviceService>>(
          state.capture_thread->task_runner(), std::move(service));
    }
  }
  return state.camera_service;
}

base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>>& GetDesktopCaptureDeviceService() {
  ServiceState& state = State();
  CHECK(state.running && state.oracle) << "capture_shutdown_oracle_";
  if (state.desktop_service.is_null()) {
    state.desktop_service = DesktopCaptureDeviceService::Create(
        base::SequencedTaskRunner::GetCurrentDefault(), ShutdownOracle(state.oracle));
  }
  return state.desktop_service;
}

bool IsCaptureDeviceServiceRunning() {
  return State().running;
}

bool IsCaptureDeviceServiceConsumerShuttingDown() {
  const ServiceState& state = State();
  return state.running && state.oracle && state.oracle.Run();
}

}  // namespace streamcore
