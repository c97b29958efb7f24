// Copyright Orvo Studio authors.
//
// orvo-encode-harness: drives a synthetic canvas through the capturable
// frame sink, the video encoder frame sink(s), the AAC encoder's frame sink
// and the stream router into FLV files, for ffprobe to check.
//
//   orvo-encode-harness --out-dir=DIR [--render-fps=60] [--seconds=10]
//       [--encoder=x264|openh264] [--bitrate=4000000] [--outputs=2] [--sync]
//
// Default mode: one video encoder (1280x720, 30 fps) on the main sequence,
// paced by its own frame driver on mock time, and one audio encoder; the
// router sends both to --outputs files out-N.flv. With --sync: two video
// encoders (1280x720 and 640x360) on their own threads share a
// synchroniser (key frames every 2 s) and write sync-720.flv and
// sync-360.flv; the canvas renders at 30 fps.
// Time is mock time: 10 s of stream take as long as the encoding does.
// Exit status 0 when every file was written.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "base/timer/timer.h"
#include "flv_file_muxer.h"
#include "streamcore/audio_encoder_frame_sink.h"
#include "streamcore/av_stream_router.h"
#include "streamcore/test/fake_audio_tap.h"
#include "streamcore/test/synthetic_canvas.h"
#include "streamcore/video_encoder_frame_sink.h"

namespace {

using streamcore::AVStreamRouter;
using streamcore::Muxer;
using Flag = base::RefCountedData<base::AtomicFlag>;

const streamcore::FrameSourceID kMainCanvas(base::Token(1, 0));
constexpr base::TimeDelta kFrameInterval = base::Microseconds(33333);
// Audio arrives as the engine's taps deliver it: 10 ms buses at 48 kHz.
constexpr int kAudioBusFrames = 480;
constexpr base::TimeDelta kAudioBusInterval = base::Milliseconds(10);
constexpr int kAudioEncoderId = 100;

IdType<Muxer> Id(int value) {
  return IdType<Muxer>::FromUnsafeValue(value);
}

int IntSwitch(const base::CommandLine& command_line, const char* name, int fallback) {
  int value = fallback;
  if (command_line.HasSwitch(name) &&
      !base::StringToInt(command_line.GetSwitchValueASCII(name), &value)) {
    fprintf(stderr, "--%s needs a number\n", name);
    exit(2);
  }
  return value;
}

streamcore::VideoEncoderFrameSink::Options VideoOptions(
    scoped_refptr<streamcore::CapturableFrameSink> frame_sink, Muxer* muxer, int id,
    gfx::Size size, int bitrate, streamcore::VideoEncoder::EncoderType type,
    scoped_refptr<streamcore::VideoEncoderSynchronizer> synchronizer,
    scoped_refptr<Flag> stop) {
  streamcore::VideoEncoderFrameSink::Options options;
  options.frame_sink = std::move(frame_sink);
  options.frame_source_id = kMainCanvas;
  options.video_encoder_options.source_encoder_id = id;
  options.video_encoder_options.bitrate = media::Bitrate::ConstantBitrate(bitrate);
  options.video_encoder_options.frame_interval = kFrameInterval;
  options.video_encoder_options.frame_size = size;
  options.video_encoder_options.quality_preset = streamcore::VideoEncoder::QualityPreset::kP3;
  if (synchronizer)
    options.video_encoder_options.keyframe_interval = std::nullopt;
  options.synchronizer = std::move(synchronizer);
  options.encoder_type = type;
  options.muxer = muxer;
  options.muxer_id = Id(id);
  options.on_initialized = base::DoNothing();
  options.on_error = base::BindOnce([](int id, streamcore::VideoEncoderFrameSink::EncoderError e) {
    LOG(ERROR) << "Video encoder " << id << " failed: " << static_cast<int>(e);
  }, id);
  options.shutdown_interrupt = std::move(stop);
  return options;
}

std::unique_ptr<streamcore::AudioEncoderFrameSink> StartAudio(
    scoped_refptr<streamcore::test::FakeAudioTap> tap, Muxer* muxer, scoped_refptr<Flag> stop) {
  streamcore::AudioEncoderFrameSink::Options options;
  options.capture_sink = std::move(tap);
  options.input_params =
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                             media::ChannelLayoutConfig::Stereo(), 48000, kAudioBusFrames);
  options.audio_encoder_options = {media::AudioCodec::kAAC, 160000, 2, 48000};
  options.muxer = muxer;
  options.muxer_id = Id(kAudioEncoderId);
  options.on_initialized = base::DoNothing();
  options.on_error = base::BindOnce([](streamcore::AudioEncoderFrameSink::EncoderError e) {
    LOG(ERROR) << "Audio encoder failed: " << static_cast<int>(e);
  });
  options.shutdown_interrupt = std::move(stop);
  auto sink = std::make_unique<streamcore::AudioEncoderFrameSink>(std::move(options));
  sink->Initialize(nullptr);
  return sink;
}

// A video encoder frame sink living on a thread of its own, as the encoder
// models run them.
class ThreadedVideoSink {
 public:
  ThreadedVideoSink(int id, streamcore::VideoEncoderFrameSink::Options options)
      : thread_("VideoEncoder(" + std::to_string(id) + ") thread") {
    thread_.Start();
    thread_.task_runner()->PostTask(
        FROM_HERE, base::BindOnce(
                       [](ThreadedVideoSink* self, streamcore::VideoEncoderFrameSink::Options o) {
                         self->sink_ = std::make_unique<streamcore::VideoEncoderFrameSink>(
                             std::move(o));
                         self->sink_->Initialize(base::SequencedTaskRunner::GetCurrentDefault());
                       },
                       this, std::move(options)));
  }
  // The owner has set the stop flag: flush, destroy the sink, end the thread.
  void Finish() {
    base::WaitableEvent flushed;
    thread_.task_runner()->PostTask(
        FROM_HERE, base::BindOnce(
                       [](ThreadedVideoSink* self, base::WaitableEvent* flushed) {
                         self->sink_->FlushAndFinalize(base::BindOnce(
                             &base::WaitableEvent::Signal, base::Unretained(flushed)));
                       },
                       this, &flushed));
    flushed.Wait();
    thread_.task_runner()->PostTask(
        FROM_HERE, base::BindOnce([](ThreadedVideoSink* self) { self->sink_.reset(); }, this));
    thread_.Stop();
  }

 private:
  base::Thread thread_;
  std::unique_ptr<streamcore::VideoEncoderFrameSink> sink_;
};

void Finish(base::test::TaskEnvironment& environment, Flag& stop,
            streamcore::VideoEncoderFrameSink* video, streamcore::AudioEncoderFrameSink& audio) {
  stop.data.Set();
  environment.RunUntilIdle();
  if (video) {
    base::RunLoop flushed;
    video->FlushAndFinalize(flushed.QuitClosure());
    flushed.Run();
  }
  audio.FlushAndFinalize(base::DoNothing());
}

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  const std::string out_dir = command_line.GetSwitchValueASCII("out-dir");
  if (out_dir.empty()) {
    fprintf(stderr, "usage: %s --out-dir=DIR [--render-fps=N] [--seconds=N] "
                    "[--encoder=x264|openh264] [--bitrate=N] [--outputs=N] [--sync]\n", argv[0]);
    return 2;
  }
  const bool sync = command_line.HasSwitch("sync");
  const int render_fps = sync ? 30 : IntSwitch(command_line, "render-fps", 60);
  const int seconds = IntSwitch(command_line, "seconds", 10);
  const int bitrate = IntSwitch(command_line, "bitrate", 4'000'000);
  const int outputs = IntSwitch(command_line, "outputs", 2);
  const auto type = command_line.GetSwitchValueASCII("encoder") == "openh264"
                        ? streamcore::VideoEncoder::EncoderType::kOpenH264
                        : streamcore::VideoEncoder::EncoderType::kX264;
  if (render_fps <= 0 || seconds <= 0 || outputs <= 0 || bitrate <= 0) {
    fprintf(stderr, "rates, seconds, outputs and bit rate must be positive\n");
    return 2;
  }

  base::test::TaskEnvironment environment(base::test::TaskEnvironment::TimeSource::MOCK_TIME);
  auto frame_sink = streamcore::CapturableFrameSink::Create();
  AVStreamRouter router;
  auto stop = base::MakeRefCounted<Flag>();
  auto tap = base::MakeRefCounted<streamcore::test::FakeAudioTap>();
  streamcore::test::SyntheticCanvas canvas(frame_sink, kMainCanvas,
                                           base::Seconds(1) / render_fps);
  base::RepeatingTimer audio_clock;

  std::vector<std::unique_ptr<tools::FlvFileMuxer>> files;
  AVStreamRouter::Mapping mapping;
  std::unique_ptr<streamcore::VideoEncoderFrameSink> video;
  std::vector<std::unique_ptr<ThreadedVideoSink>> threaded;
  scoped_refptr<streamcore::VideoEncoderSynchronizer> synchronizer;

  if (sync) {
    synchronizer = streamcore::VideoEncoderSynchronizer::Create(base::Seconds(2), false);
    const struct {
      int id;
      gfx::Size size;
      int bitrate;
      const char* name;
    } renditions[] = {{1, {1280, 720}, bitrate, "sync-720.flv"},
                      {2, {640, 360}, bitrate / 4, "sync-360.flv"}};
    for (const auto& rendition : renditions) {
      files.push_back(std::make_unique<tools::FlvFileMuxer>(out_dir + "/" + rendition.name));
      mapping[Id(rendition.id)].insert({files.back().get(), Id(1)});
      mapping[Id(kAudioEncoderId)].insert({files.back().get(), Id(2)});
    }
    router.SetMuxerMapping(mapping);
    for (const auto& rendition : renditions) {
      threaded.push_back(std::make_unique<ThreadedVideoSink>(
          rendition.id, VideoOptions(frame_sink, &router, rendition.id, rendition.size,
                                     rendition.bitrate, type, synchronizer, stop)));
    }
  } else {
    for (int i = 0; i < outputs; ++i) {
      files.push_back(
          std::make_unique<tools::FlvFileMuxer>(out_dir + "/out-" + std::to_string(i) + ".flv"));
      mapping[Id(1)].insert({files.back().get(), Id(1)});
      mapping[Id(kAudioEncoderId)].insert({files.back().get(), Id(2)});
    }
    router.SetMuxerMapping(mapping);
    video = std::make_unique<streamcore::VideoEncoderFrameSink>(
        VideoOptions(frame_sink, &router, 1, {1280, 720}, bitrate, type, nullptr, stop));
    video->Initialize(base::SequencedTaskRunner::GetCurrentDefault());
  }
  auto audio = StartAudio(tap, &router, stop);

  canvas.Start();
  audio_clock.Start(FROM_HERE, kAudioBusInterval,
                    base::BindRepeating(&streamcore::test::FakeAudioTap::DeliverSine, tap,
                                        kAudioBusFrames));
  // The synchronised sinks register from their threads: let them before the
  // first frame, so every rendition starts with the same block.
  if (sync) {
    while (!synchronizer->HasRegisteredEncoderClient(1) ||
           !synchronizer->HasRegisteredEncoderClient(2)) {
      base::PlatformThread::Sleep(base::Milliseconds(1));
    }
  }
  environment.FastForwardBy(base::Seconds(seconds));
  canvas.Stop();
  audio_clock.Stop();

  Finish(environment, *stop, video.get(), *audio);
  for (auto& sink : threaded)
    sink->Finish();
  if (synchronizer)
    synchronizer->Shutdown();
  audio.reset();
  video.reset();
  router.SetMuxerMapping({});

  bool ok = true;
  for (auto& file : files)
    ok &= file->Close();
  printf("rendered %d ticks, %d frames\n", canvas.ticks(), canvas.frames_delivered());
  return ok ? 0 : 1;
}
