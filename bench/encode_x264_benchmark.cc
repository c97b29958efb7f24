// Copyright Orvo Studio authors.
//
// CPU cost of 1080p30 video through the capturable frame sink, the video
// encoder frame sink and the x264 encoder ("veryfast", 6 Mb/s constant bit
// rate, zerolatency, no B-frames, key frames every 2 s), side by side with
// the same frames through the ffmpeg command line with the same settings.
//
//   encode_x264_benchmark [--seconds=10] [--ffmpeg=ffmpeg] [--work-dir=/tmp]
//
// Prints CPU seconds per second of video for both and their ratio. Our run
// uses mock time: the frame driver ticks as fast as the encoder takes the
// frames, so the CPU counted is the work of the stream itself. The frames
// are drawn before either measurement and written once for ffmpeg as raw
// I420.

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/test/task_environment.h"
#include "streamcore/test/recording_muxer.h"
#include "streamcore/test/synthetic_canvas.h"
#include "streamcore/video_encoder_frame_sink.h"

namespace {

constexpr gfx::Size kSize(1920, 1080);
constexpr int kFps = 30;
constexpr int kBitrate = 6'000'000;
const streamcore::FrameSourceID kCanvas(base::Token(1, 0));

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

struct Result {
  double cpu = 0;
  double wall = 0;
  double megabits = 0;
  size_t packets = 0;
};

Result RunPipeline(int seconds, streamcore::test::SyntheticCanvas& canvas,
                   scoped_refptr<streamcore::CapturableFrameSink> frame_sink,
                   base::test::TaskEnvironment& environment) {
  streamcore::test::RecordingMuxer muxer;
  auto stop = base::MakeRefCounted<base::RefCountedData<base::AtomicFlag>>();
  streamcore::VideoEncoderFrameSink::Options options;
  options.frame_sink = frame_sink;
  options.frame_source_id = kCanvas;
  options.video_encoder_options.source_encoder_id = 1;
  options.video_encoder_options.bitrate = media::Bitrate::ConstantBitrate(kBitrate);
  options.video_encoder_options.frame_interval = base::Seconds(1) / kFps;
  options.video_encoder_options.frame_size = kSize;
  options.video_encoder_options.quality_preset = streamcore::VideoEncoder::QualityPreset::kP3;
  options.encoder_type = streamcore::VideoEncoder::EncoderType::kX264;
  options.muxer = &muxer;
  options.muxer_id = IdType<streamcore::Muxer>::FromUnsafeValue(1);
  options.on_initialized = base::DoNothing();
  options.on_error = base::DoNothing();
  options.shutdown_interrupt = stop;

  const double cpu_start = CpuSeconds(RUSAGE_SELF);
  const double wall_start = WallSeconds();
  {
    streamcore::VideoEncoderFrameSink sink(std::move(options));
    sink.Initialize(base::SequencedTaskRunner::GetCurrentDefault());
    canvas.Start();
    environment.FastForwardBy(base::Seconds(seconds));
    canvas.Stop();
    stop->data.Set();
    base::RunLoop flushed;
    sink.FlushAndFinalize(flushed.QuitClosure());
    flushed.Run();
  }
  Result result;
  result.cpu = CpuSeconds(RUSAGE_SELF) - cpu_start;
  result.wall = WallSeconds() - wall_start;
  for (const auto& packet : muxer.video())
    result.megabits += packet.data->data->size() * 8 / 1e6;
  result.packets = muxer.video().size();
  return result;
}

Result RunFfmpeg(const std::string& ffmpeg, const std::string& raw_path, int loops) {
  const std::string rate = std::to_string(kBitrate / 1000) + "k";
  const std::string command =
      ffmpeg + " -hide_banner -loglevel error -f rawvideo -pix_fmt yuv420p -s 1920x1080 -r 30" +
      " -stream_loop " + std::to_string(loops - 1) + " -i '" + raw_path + "'" +
      " -c:v libx264 -preset veryfast -tune zerolatency -profile:v high -bf 0 -g 60" +
      " -b:v " + rate + " -maxrate " + rate + " -bufsize " + rate +
      " -x264-params filler=1 -f null -";
  const double cpu_start = CpuSeconds(RUSAGE_CHILDREN);
  const double wall_start = WallSeconds();
  const int status = std::system(command.c_str());
  Result result;
  result.cpu = CpuSeconds(RUSAGE_CHILDREN) - cpu_start;
  result.wall = WallSeconds() - wall_start;
  if (status != 0)
    fprintf(stderr, "ffmpeg failed (%d): %s\n", status, command.c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  int seconds = 10;
  if (command_line.HasSwitch("seconds"))
    base::StringToInt(command_line.GetSwitchValueASCII("seconds"), &seconds);
  const std::string ffmpeg = command_line.HasSwitch("ffmpeg")
                                 ? command_line.GetSwitchValueASCII("ffmpeg")
                                 : std::string("ffmpeg");
  const std::string work_dir = command_line.HasSwitch("work-dir")
                                   ? command_line.GetSwitchValueASCII("work-dir")
                                   : std::string("/tmp");
  const int frames = seconds * kFps;
  if (seconds <= 0 || frames % streamcore::test::SyntheticCanvas::kCycleLength != 0) {
    fprintf(stderr, "--seconds must be a positive multiple of 2\n");
    return 2;
  }

  base::test::TaskEnvironment environment(base::test::TaskEnvironment::TimeSource::MOCK_TIME);
  auto frame_sink = streamcore::CapturableFrameSink::Create();
  streamcore::test::SyntheticCanvas canvas(frame_sink, kCanvas, base::Seconds(1) / kFps);

  // The same frames for both: drawn once, written once.
  const std::string raw_path = work_dir + "/encode_x264_benchmark_" +
                               std::to_string(getpid()) + ".yuv";
  {
    std::ofstream raw(raw_path, std::ios::binary);
    for (const auto& frame : canvas.FramesOfSize(kSize)) {
      for (size_t plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? kSize.width() : kSize.width() / 2;
        for (int row = 0; row < frame->rows(plane); ++row) {
          raw.write(reinterpret_cast<const char*>(frame->data(plane) + row * frame->stride(plane)),
                    width);
        }
      }
    }
  }

  const Result ours = RunPipeline(seconds, canvas, frame_sink, environment);
  const Result theirs =
      RunFfmpeg(ffmpeg, raw_path, frames / streamcore::test::SyntheticCanvas::kCycleLength);
  std::remove(raw_path.c_str());

  printf("1080p30 x264 veryfast %d Mb/s CBR, %d s of video (%d frames)\n", kBitrate / 1'000'000,
         seconds, frames);
  printf("%-34s %10s %12s %10s\n", "", "CPU s", "CPU s per s", "wall s");
  printf("%-34s %10.2f %12.3f %10.2f  (%zu packets, %.2f Mb/s)\n",
         "frame sink + x264 encoder", ours.cpu, ours.cpu / seconds, ours.wall, ours.packets,
         ours.megabits / seconds);
  printf("%-34s %10.2f %12.3f %10.2f\n", "ffmpeg -c:v libx264 (same frames)", theirs.cpu,
         theirs.cpu / seconds, theirs.wall);
  printf("ratio (ours / ffmpeg): %.2fx\n", theirs.cpu > 0 ? ours.cpu / theirs.cpu : 0.0);
  return 0;
}
