// Copyright Orvo Studio authors.
//
// capture-probe: lists the cameras the capture service sees and records one
// of them through the service into a Y4M file, for whole-process checks
// with ffprobe and for benchmarks.
//
//   capture-probe --use-fake-device-for-media-stream --list
//   capture-probe --use-fake-device-for-media-stream --open test123
//       --seconds 2 --out cam.y4m [--consumers 2] [--v=3]
//
// Every consumer joins the same camera through the service; the first one's
// relay frames are written as they are published (I420 only). At the end it
// prints the frame count of each consumer and the last format chain.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/format_chain_recorder.h"
#include "streamcore/capture/video_capture_device_service.h"

namespace {

using namespace streamcore;

// Writes I420 frames to a Y4M file; other formats are counted only.
class Y4mWriter {
 public:
  explicit Y4mWriter(FILE* out) : out_(out) {}

  void Write(const CapturedVideoFrame& frame) {
    const VideoFrameInfo& info = frame.info;
    const size_t bytes = VideoCaptureFrameAllocationSize(info.pixel_format, info.coded_size);
    if (!out_ || info.pixel_format != media::PIXEL_FORMAT_I420 || !frame.data || frame.size < bytes)
      return;
    if (!header_written_) {
      std::fprintf(out_, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C420jpeg\n", info.coded_size.width(),
                   info.coded_size.height(),
                   static_cast<int>(info.metadata.frame_rate.value_or(30)));
      header_written_ = true;
    }
    std::fputs("FRAME\n", out_);
    std::fwrite(frame.data, 1, bytes, out_);
  }

 private:
  FILE* const out_;
  bool header_written_ = false;
};

// One consumer of the camera: its handle, its frame count, its last status.
struct Consumer {
  std::unique_ptr<ScopedVideoCaptureSessionHandle> handle;
  scoped_refptr<FramePromiseRelay> relay;
  int observer_key = 0;
  std::shared_ptr<int> frames = std::make_shared<int>(0);
};

// A switch's value given as "--name=value" or as the argument after it.
std::string SwitchOrNextArg(int argc, char** argv, const std::string& name) {
  const std::string flag = "--" + name;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with(flag + "="))
      return arg.substr(flag.size() + 1);
    if (arg == flag && i + 1 < argc)
      return argv[i + 1];
  }
  return {};
}

std::vector<VideoCaptureDeviceInfo> ListDevices(VideoCaptureDeviceFactory& factory) {
  std::vector<VideoCaptureDeviceInfo> infos;
  factory.GetDevicesInfo(
      base::BindOnce([](std::vector<VideoCaptureDeviceInfo>* out,
                        std::vector<VideoCaptureDeviceInfo> in) { *out = std::move(in); },
                     &infos));
  return infos;
}

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  logging::InitLogging(logging::LoggingSettings());
  // V4L2 devices read their node from the IO pump.
  base::test::TaskEnvironment environment(base::test::TaskEnvironment::MainThreadType::IO);

  ShutdownSource shutdown;
  std::unique_ptr<VideoCaptureDeviceService> service =
      VideoCaptureDeviceService::CreateForCommandLine(
          command_line, shutdown.GetOracle(), environment.GetMainThreadTaskRunner());
  if (!service) {
    std::fprintf(stderr, "no camera source for this command line\n");
    return 1;
  }
  std::vector<VideoCaptureDeviceInfo> devices;
  service->GetDevicesInfo(base::BindOnce(
      [](std::vector<VideoCaptureDeviceInfo>* out, std::vector<VideoCaptureDeviceInfo> in) {
        *out = std::move(in);
      },
      &devices));

  if (command_line.HasSwitch("list")) {
    for (const auto& device : devices) {
      std::printf("%s\t%s\n", device.descriptor.display_name().c_str(),
                  device.descriptor.device_id.c_str());
      for (const auto& format : device.supported_formats)
        std::printf("\t%s\n", VideoCaptureFormat::ToString(format).c_str());
    }
    return 0;
  }

  const std::string device_id = SwitchOrNextArg(argc, argv, "open");
  const std::string out_path = SwitchOrNextArg(argc, argv, "out");
  const int seconds = std::max(1, std::atoi(SwitchOrNextArg(argc, argv, "seconds").c_str()));
  const std::string consumers_arg = SwitchOrNextArg(argc, argv, "consumers");
  const int consumer_count = consumers_arg.empty() ? 1 : std::atoi(consumers_arg.c_str());
  const VideoCaptureDeviceInfo* device = nullptr;
  for (const auto& candidate : devices) {
    if (candidate.descriptor.device_id == device_id)
      device = &candidate;
  }
  if (!device || device->supported_formats.empty() || consumer_count < 1 ||
      consumer_count > 16) {
    std::fprintf(stderr,
                 "usage: %s [--use-fake-device-for-media-stream] "
                 "(--list | --open ID [--seconds N] [--out FILE.y4m] [--consumers 1-16])\n",
                 argv[0]);
    return 2;
  }

  FILE* out = out_path.empty() ? nullptr : std::fopen(out_path.c_str(), "wb");
  if (!out_path.empty() && !out) {
    perror(out_path.c_str());
    return 1;
  }
  Y4mWriter writer(out);
  std::optional<FormatChainSnapshot> last_chain;
  bool failed = false;

  VideoCaptureParams params;
  params.requested_format = device->supported_formats.front();
  std::vector<Consumer> consumers(consumer_count);
  for (int i = 0; i < consumer_count; ++i) {
    VideoCaptureDeviceService::Callbacks callbacks;
    callbacks.on_visible_rect_changed = base::BindRepeating([](ProducerId, gfx::Rect) {});
    callbacks.on_device_metrics_changed =
        base::BindRepeating([](ProducerId, CaptureDeviceMetrics) {});
    callbacks.on_status_changed = base::BindRepeating(
        [](int index, bool* failed, ProducerId id, CaptureDeviceStatus status,
           std::optional<VideoCaptureError> error) {
          std::fprintf(stderr, "consumer %d: producer %d status %d%s%s\n", index, id.value(),
                       static_cast<int>(status), error ? " " : "",
                       error ? ToString(*error).c_str() : "");
          if (status == CaptureDeviceStatus::kError)
            *failed = true;
        },
        i, &failed);
    if (i == 0) {
      callbacks.on_format_chain_changed = base::BindRepeating(
          [](std::optional<FormatChainSnapshot>* out, ProducerId, FormatChainSnapshot snapshot) {
            *out = std::move(snapshot);
          },
          &last_chain);
    }
    Consumer& consumer = consumers[i];
    consumer.handle = service->CreateDeviceAndStartCapturing(device->descriptor, params,
                                                             std::move(callbacks), device_id);
    // Some builds of the service refuse a request by answering no handle.
    if (!consumer.handle) {
      std::fprintf(stderr, "the capture service refused to open %s\n", device_id.c_str());
      return 1;
    }
    consumer.handle->ReplayFormatChain();
    consumer.relay = consumer.handle->TakeFramePromiseRelay();
    // Frames are published on the device's sequence, which here is this one.
    consumer.observer_key = consumer.relay->AddFrameObserver(base::BindRepeating(
        [](Y4mWriter* writer, int* frames, std::shared_ptr<const CapturedVideoFrame> frame) {
          ++*frames;
          if (writer)
            writer->Write(*frame);
        },
        i == 0 ? &writer : nullptr, consumer.frames.get()));
  }
  {
    base::RunLoop run;
    environment.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, run.QuitClosure(),
                                                           base::Seconds(seconds));
    run.Run();
  }
  for (Consumer& consumer : consumers) {
    consumer.relay->RemoveFrameObserver(consumer.observer_key);
    consumer.handle.reset();
  }
  // The chain of the last frames may still wait for its throttle window;
  // leaving consumers stop the device meanwhile.
  {
    base::RunLoop settle;
    environment.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, settle.QuitClosure(),
                                                           FormatChainRecorder::kPublishInterval);
    settle.Run();
  }
  shutdown.Shutdown();
  service.reset();
  base::RunLoop().RunUntilIdle();
  if (out)
    std::fclose(out);
  std::printf("frames: %d\n", *consumers.front().frames);
  for (int i = 1; i < consumer_count; ++i)
    std::printf("consumer %d frames: %d\n", i, *consumers[i].frames);
  if (last_chain)
    std::printf("format chain: %s\n", last_chain->ToString().c_str());
  return failed ? 1 : 0;
}
