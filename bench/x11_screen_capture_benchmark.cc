// Copyright Orvo Studio authors.
// Capture-thread cost of one X11 screen frame (MIT-SHM read into a memfd and
// the packed copy handed to the device). Run under a display of the size to
// measure, e.g.:
//   tests/tools/with-display build/bin/x11_screen_capture_benchmark
#include <benchmark/benchmark.h>

#include <memory>

#include "modules/desktop_capture/desktop_capturer.h"
#include "modules/desktop_capture/x11/screen_capturer_x11.h"

namespace {

class DiscardingCallback : public webrtc::DesktopCapturer::Callback {
 public:
  void OnCaptureResult(webrtc::DesktopCapturer::Result result,
                       std::unique_ptr<webrtc::DesktopFrame> frame) override {
    ok = result == webrtc::DesktopCapturer::Result::SUCCESS && frame;
    if (frame) {
      pixels = static_cast<double>(frame->size().width()) * frame->size().height();
    }
  }
  bool ok = false;
  double pixels = 0;
};

void BM_ScreenCaptureFrame(benchmark::State& state) {
  std::unique_ptr<webrtc::DesktopCapturer> capturer =
      webrtc::DesktopCapturer::CreateScreenCapturer(
          webrtc::DesktopCaptureOptions::CreateDefault());
  if (!capturer ||
      !capturer->SelectSource(webrtc::ScreenCapturerX11::kFullDesktopScreenId)) {
    state.SkipWithError("no X display to capture");
    return;
  }
  DiscardingCallback callback;
  capturer->Start(&callback);
  for (auto _ : state) {
    capturer->CaptureFrame();
    if (!callback.ok) {
      state.SkipWithError("capture failed");
      return;
    }
  }
  state.counters["pixels"] = callback.pixels;
}
BENCHMARK(BM_ScreenCaptureFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
