// Copyright Orvo Studio authors.
// MJPEG camera frames at 1920x1080: libyuv's decode to NV12 (what a camera
// layer consuming NV12 pays per frame) and the device client's whole path
// (decode to I420 into a pool buffer, handed to a receiver). The frame is
// the fake camera's picture, JPEG quality 75, like a typical webcam stream.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "libyuv.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/jpeg_codec.h"
#include "streamcore/capture/video/pacman_frame_painter.h"
#include "streamcore/capture/video/test/recording_frame_receiver.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace {

using namespace streamcore;

const gfx::Size kSize(1920, 1080);

std::vector<uint8_t> MakeJpegFrame() {
  FakeDeviceState state;
  state.format = VideoCaptureFormat(kSize, 60.0f, media::PIXEL_FORMAT_MJPEG);
  PacmanFramePainter painter(PacmanFramePainter::Format::kN32, &state);
  std::vector<uint8_t> picture(VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_ARGB, kSize));
  painter.PaintFrame(base::Milliseconds(700), picture.data());
  return *EncodeBgraAsJpeg(picture.data(), kSize, 4 * kSize.width(), 75);
}

void BM_MjpegDecodeToNv12(benchmark::State& state) {
  const std::vector<uint8_t> jpeg = MakeJpegFrame();
  std::vector<uint8_t> y(static_cast<size_t>(kSize.width()) * kSize.height());
  std::vector<uint8_t> uv(y.size() / 2);
  for (auto _ : state) {
    const int rv = libyuv::MJPGToNV12(jpeg.data(), jpeg.size(), y.data(), kSize.width(), uv.data(),
                                      kSize.width(), kSize.width(), kSize.height(), kSize.width(),
                                      kSize.height());
    if (rv != 0)
      state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["jpeg_bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_MjpegDecodeToNv12)->Unit(benchmark::kMillisecond);

void BM_DeviceClientMjpegFrame(benchmark::State& state) {
  base::test::TaskEnvironment env;
  const std::vector<uint8_t> jpeg = MakeJpegFrame();
  test::ReceiverLog log;
  auto recorder = base::MakeRefCounted<FormatChainRecorder>(
      env.GetMainThreadTaskRunner(), base::BindRepeating([](FormatChainSnapshot) {}));
  auto client = CreateVideoCaptureDeviceClient(
      6, std::make_unique<test::RecordingFrameReceiver>(&log, recorder));
  const VideoCaptureFormat format(kSize, 60.0f, media::PIXEL_FORMAT_MJPEG);
  for (auto _ : state) {
    client->OnIncomingCapturedData(jpeg.data(), static_cast<int>(jpeg.size()), format,
                                   gfx::ColorSpace::CreateJpeg(), 0, false, base::TimeTicks(),
                                   base::TimeDelta());
    log.frames.clear();  // Releases the buffer, as a consumer would.
    log.delivered_chains.clear();
    log.events.clear();
  }
}
BENCHMARK(BM_DeviceClientMjpegFrame)->Unit(benchmark::kMillisecond);

void BM_FakeCameraPaintAndEncode(benchmark::State& state) {
  FakeDeviceState device_state;
  device_state.format = VideoCaptureFormat(kSize, 60.0f, media::PIXEL_FORMAT_MJPEG);
  PacmanFramePainter painter(PacmanFramePainter::Format::kN32, &device_state);
  std::vector<uint8_t> picture(VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_ARGB, kSize));
  int64_t frame = 0;
  for (auto _ : state) {
    painter.PaintFrame(base::Microseconds(16'666 * ++frame), picture.data());
    benchmark::DoNotOptimize(EncodeBgraAsJpeg(picture.data(), kSize, 4 * kSize.width(), 75));
  }
}
BENCHMARK(BM_FakeCameraPaintAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
