// Copyright Orvo Studio authors.
//
// capture-probe: lists the cameras the capture stack sees and records one
// of them through the device client into a Y4M file, for whole-process
// checks with ffprobe and for benchmarks.
//
//   capture-probe --use-fake-device-for-media-stream --list
//   capture-probe --use-fake-device-for-media-stream --open test123
//       --seconds 2 --out cam.y4m
//
// Frames are taken from the announced pool buffers, as the pipeline's frame
// receiver does, and written as they arrive (I420 only). At the end it
// prints the frame count and the last published format chain.

#include <sys/mman.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/format_chain_recorder.h"
#include "streamcore/capture/video/video_capture_device_client.h"
#include "streamcore/capture/video/video_capture_device_factory_for_switches.h"

namespace {

using namespace streamcore;

// Maps each announced buffer once and writes ready I420 frames to a file.
class Y4mWritingReceiver : public VideoFrameReceiver {
 public:
  Y4mWritingReceiver(FILE* out, scoped_refptr<FormatChainRecorder> recorder, int* frames)
      : out_(out), recorder_(std::move(recorder)), frames_(frames) {}
  ~Y4mWritingReceiver() override {
    for (auto& [id, mapping] : mappings_)
      munmap(mapping.first, mapping.second);
  }

  void OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) override {
    void* data = mmap(nullptr, region.size, PROT_READ, MAP_SHARED, region.fd.get(), 0);
    if (data == MAP_FAILED) {
      perror("mmap");
      return;
    }
    mappings_[buffer_id] = {static_cast<uint8_t*>(data), region.size};
  }
  void OnBufferRetired(int32_t buffer_id) override {
    auto it = mappings_.find(buffer_id);
    if (it == mappings_.end())
      return;
    munmap(it->second.first, it->second.second);
    mappings_.erase(it);
  }
  void OnFrameReadyInBuffer(ReadyFrameInBuffer frame, std::vector<ReadyFrameInBuffer>) override {
    const VideoFrameInfo& info = *frame.frame_info;
    FormatChainStep input;
    input.kind = FormatChainStepKind::kReceiverInput;
    input.component = FormatChainComponent::kReceiver;
    input.format.pixel_format = info.pixel_format;
    input.format.frame_size = info.coded_size;
    input.format.frame_rate = info.metadata.frame_rate.value_or(0);
    input.format.color_space = info.color_space;
    frame.format_chain_recording->FinalizeDelivered({input});

    ++*frames_;
    auto it = mappings_.find(frame.buffer_id);
    const size_t bytes = VideoCaptureFrameAllocationSize(info.pixel_format, info.coded_size);
    if (!out_ || info.pixel_format != media::PIXEL_FORMAT_I420 || it == mappings_.end() ||
        it->second.second < bytes) {
      return;
    }
    if (!header_written_) {
      std::fprintf(out_, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C420jpeg\n", info.coded_size.width(),
                   info.coded_size.height(),
                   static_cast<int>(info.metadata.frame_rate.value_or(30)));
      header_written_ = true;
    }
    std::fputs("FRAME\n", out_);
    std::fwrite(it->second.first, 1, bytes, out_);
  }
  std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() override {
    return recorder_->BeginFrame();
  }
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() override {
    return recorder_->BeginSetupChain();
  }
  void OnError(VideoCaptureError error) override {
    std::fprintf(stderr, "capture error %d %s\n", static_cast<int>(error), ToString(error).c_str());
  }
  void OnFrameDropped(VideoCaptureFrameDropReason reason) override {
    std::fprintf(stderr, "dropped: %s\n", ToString(reason).c_str());
  }
  void OnLog(const std::string& message) override {
    std::fprintf(stderr, "device: %s\n", message.c_str());
  }
  void OnStarted() override { std::fprintf(stderr, "started\n"); }
  void OnStopped() override { std::fprintf(stderr, "stopped\n"); }

 private:
  FILE* const out_;
  const scoped_refptr<FormatChainRecorder> recorder_;
  int* const frames_;
  bool header_written_ = false;
  std::map<int, std::pair<uint8_t*, size_t>> mappings_;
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
  // V4L2 devices read their node from the IO pump.
  base::test::TaskEnvironment environment(base::test::TaskEnvironment::MainThreadType::IO);

  std::unique_ptr<VideoCaptureDeviceFactory> factory =
      CreateVideoCaptureDeviceFactoryForSwitches(command_line);
  if (!factory) {
    std::fprintf(stderr, "no camera source for this command line\n");
    return 1;
  }
  const std::vector<VideoCaptureDeviceInfo> devices = ListDevices(*factory);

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
  const VideoCaptureDeviceInfo* device = nullptr;
  for (const auto& candidate : devices) {
    if (candidate.descriptor.device_id == device_id)
      device = &candidate;
  }
  if (!device || device->supported_formats.empty()) {
    std::fprintf(stderr,
                 "usage: %s [--use-fake-device-for-media-stream] "
                 "(--list | --open ID [--seconds N] [--out FILE.y4m])\n",
                 argv[0]);
    return 2;
  }

  FILE* out = out_path.empty() ? nullptr : std::fopen(out_path.c_str(), "wb");
  if (!out_path.empty() && !out) {
    perror(out_path.c_str());
    return 1;
  }
  std::optional<FormatChainSnapshot> last_chain;
  auto recorder = base::MakeRefCounted<FormatChainRecorder>(
      environment.GetMainThreadTaskRunner(),
      base::BindRepeating([](std::optional<FormatChainSnapshot>* out,
                             FormatChainSnapshot snapshot) { *out = std::move(snapshot); },
                          &last_chain));

  std::unique_ptr<VideoCaptureDevice> capture_device;
  {
    base::RunLoop created;
    factory->CreateDevice(device->descriptor, environment.GetMainThreadTaskRunner(),
                          base::BindOnce(
                              [](std::unique_ptr<VideoCaptureDevice>* out, base::OnceClosure done,
                                 VideoCaptureErrorOrDevice result) {
                                if (result.ok())
                                  *out = result.ReleaseDevice();
                                else
                                  std::fprintf(stderr, "could not create the device: %s\n",
                                               ToString(result.error()).c_str());
                                std::move(done).Run();
                              },
                              &capture_device, created.QuitClosure()));
    created.Run();
  }
  if (!capture_device)
    return 1;

  int frames = 0;
  VideoCaptureParams params;
  params.requested_format = device->supported_formats.front();
  capture_device->AllocateAndStart(
      params, CreateVideoCaptureDeviceClient(
                  6, std::make_unique<Y4mWritingReceiver>(out, recorder, &frames)));
  {
    base::RunLoop run;
    environment.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, run.QuitClosure(),
                                                           base::Seconds(seconds));
    run.Run();
  }
  capture_device->StopAndDeAllocate();
  capture_device.reset();
  // The chain of the last frames may still wait for its throttle window.
  {
    base::RunLoop settle;
    environment.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, settle.QuitClosure(),
                                                           FormatChainRecorder::kPublishInterval);
    settle.Run();
  }
  recorder->Deactivate();
  if (out)
    std::fclose(out);
  std::printf("frames: %d\n", frames);
  if (last_chain)
    std::printf("format chain: %s\n", last_chain->ToString().c_str());
  return 0;
}
