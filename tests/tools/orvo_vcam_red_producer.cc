// Copyright Orvo Studio authors.
//
// orvo-vcam-red-producer: drives the application's virtual camera backend
// (the one the session's camera runs on its own thread) with solid red
// frames, so that a whole-process test can watch them arrive through the
// real orvo-virtual-camera process.
//
//   orvo-vcam-red-producer [--frames=N] [--width=W] [--height=H] [--rate=R]
//
// Prints "started" once the backend publishes, "error <n>" on a backend
// error, and "sent <n>" at the end.

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/strings/string_number_conversions.h"
#include "base/threading/thread.h"
#include "streamcore/test/fake_virtual_camera_device.h"
#include "streamcore/virtual_camera.h"

namespace {

int IntSwitch(const base::CommandLine& command_line, const char* name, int fallback) {
  int value = fallback;
  if (command_line.HasSwitch(name))
    base::StringToInt(command_line.GetSwitchValueASCII(name), &value);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  base::AtExitManager at_exit;
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  const int frames = IntSwitch(command_line, "frames", 60);
  const gfx::Size size(IntSwitch(command_line, "width", 1920), IntSwitch(command_line, "height", 1080));
  const int rate = IntSwitch(command_line, "rate", 30);

  base::Thread thread("Virtual Camera thread");
  if (!thread.Start())
    return 1;
  streamcore::VirtualCamera::Options options;
  options.format = {size, static_cast<float>(rate)};
  options.on_started = base::BindOnce([] {
    std::printf("started\n");
    std::fflush(stdout);
  });
  options.on_error = base::BindOnce([](streamcore::VirtualCamera::Error error) {
    std::printf("error %d\n", static_cast<int>(error));
    std::fflush(stdout);
  });
  auto camera = streamcore::VirtualCamera::Create(thread.task_runner(), std::move(options));

  // Red in video range: Y 63, U 102, V 240.
  auto red = streamcore::SolidI420Frame(size, 63, 102, 240);
  const auto interval = std::chrono::nanoseconds(1'000'000'000 / rate);
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    std::this_thread::sleep_until(next);
    next += interval;
    camera.AsyncCall(&streamcore::VirtualCamera::OnFrameReady).WithArgs(red);
  }
  camera.Reset();
  thread.Stop();
  std::printf("sent %d\n", frames);
  return 0;
}
