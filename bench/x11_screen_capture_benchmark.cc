// Copyright Orvo Studio authors.
// Capture-thread cost of one X11 screen frame (MIT-SHM read into a memfd and
// the packed copy handed to the device), alone and with the conversion into
// the NV12 buffer that display layers receive. Run under a display of the size to
// measure, e.g.:
//   tests/tools/with-display build/bin/x11_screen_capture_benchmark
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <libyuv.h>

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

// Keeps the frame and converts it as the X11 capture device does when GPU
// buffers are asked for.
class Nv12ConvertingCallback : public webrtc::DesktopCapturer::Callback {
 public:
  void OnCaptureResult(webrtc::DesktopCapturer::Result result,
                       std::unique_ptr<webrtc::DesktopFrame> frame) override {
    ok = result == webrtc::DesktopCapturer::Result::SUCCESS && frame;
    if (!ok)
      return;
    const int width = frame->size().width() & ~1;
    const int height = frame->size().height() & ~1;
    nv12.resize(static_cast<size_t>(width) * height * 3 / 2);
    uint8_t* y = nv12.data();
    ok = libyuv::ARGBToNV12(frame->data(), frame->stride(), y, width,
                            y + static_cast<size_t>(width) * height, width, width, height) == 0;
  }
  bool ok = false;
  std::vector<uint8_t> nv12;
};

void BM_ScreenCaptureFrameToNv12(benchmark::State& state) {
  std::unique_ptr<webrtc::DesktopCapturer> capturer =
      webrtc::DesktopCapturer::CreateScreenCapturer(
          webrtc::DesktopCaptureOptions::CreateDefault());
  if (!capturer ||
      !capturer->SelectSource(webrtc::ScreenCapturerX11::kFullDesktopScreenId)) {
    state.SkipWithError("no X display to capture");
    return;
  }
  Nv12ConvertingCallback callback;
  capturer->Start(&callback);
  for (auto _ : state) {
    capturer->CaptureFrame();
    if (!callback.ok) {
      state.SkipWithError("capture or conversion failed");
      return;
    }
  }
}
BENCHMARK(BM_ScreenCaptureFrameToNv12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
