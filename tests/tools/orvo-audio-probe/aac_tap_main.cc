// Copyright Orvo Studio authors.
//
// orvo-audio-aac-tap --out=FILE.flv [--quanta=3750]: the audio engine's tap
// feeding an AAC encoder frame sink, as program audio reaches a recording:
// a 440 Hz sine through a tap, encoded at 48 kHz stereo into an FLV file.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/test/task_environment.h"
#include "media/base/audio_bus.h"
#include "streamcore/audio_encoder_frame_sink.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/test_nodes.h"
#include "tests/tools/orvo-audio-probe/audio_file_muxer.h"

namespace {

// Counts the buses the tap delivers (on the main thread, like the sink) and
// quits at the wanted number.
class Counter : public streamcore::CapturebleAudioSink::Observer {
 public:
  Counter(int wanted, base::RepeatingClosure quit) : wanted_(wanted), quit_(std::move(quit)) {}
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus>) override {
    if (++count_ == wanted_) {
      quit_.Run();
    }
  }

 private:
  const int wanted_;
  int count_ = 0;
  base::RepeatingClosure quit_;
};

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  const std::string out = command_line.GetSwitchValueASCII("out");
  int quanta = 3750;
  if (out.empty() || (command_line.HasSwitch("quanta") &&
                      !base::StringToInt(command_line.GetSwitchValueASCII("quanta"), &quanta))) {
    fprintf(stderr, "usage: %s --out=FILE.flv [--quanta=N]\n", argv[0]);
    return 2;
  }
  base::test::TaskEnvironment task_environment;

  blink::AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<blink::AudioContext> context = blink::AudioContext::Create(options);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      blink::WebAudioSinkDescriptor::Silent(),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             48000, 480));
  auto source = blink::testing::ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  std::unique_ptr<blink::AudioInterceptorNode> tap = context->createAudioInterceptorNode(nullptr, nullptr);
  source->connect(tap.get());
  scoped_refptr<streamcore::CapturebleAudioSink> sink = tap->GetAudioInterceptorHandler().GetAudioSink();

  orvo_audio_probe::AudioFileMuxer muxer(out);
  streamcore::AudioEncoderFrameSink::Options sink_options;
  sink_options.capture_sink = sink;
  sink_options.input_params = media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                                     media::ChannelLayoutConfig::Stereo(), 48000, 128);
  sink_options.audio_encoder_options = {media::AudioCodec::kAAC, 160000, 2, 48000};
  sink_options.muxer = &muxer;
  sink_options.muxer_id = IdType<streamcore::Muxer>::FromUnsafeValue(1);
  sink_options.on_initialized = base::DoNothing();
  sink_options.on_error = base::BindOnce([](streamcore::AudioEncoderFrameSink::EncoderError e) {
    LOG(ERROR) << "Audio encoder failed: " << static_cast<int>(e);
  });
  sink_options.shutdown_interrupt = base::MakeRefCounted<base::RefCountedData<base::AtomicFlag>>();
  auto encoder_sink = std::make_unique<streamcore::AudioEncoderFrameSink>(std::move(sink_options));
  encoder_sink->Initialize(nullptr);

  base::RunLoop run_loop;
  Counter counter(quanta, run_loop.QuitClosure());
  sink->AddObserver(&counter);
  context->Initialize();
  run_loop.Run();
  // The encoder sink is told on this thread too, so it has seen (within a
  // quantum) as many buses; later ones are left out once it stops.
  encoder_sink->FlushAndFinalize(base::DoNothing());
  context->Uninitialize();
  sink->RemoveObserver(&counter);
  const bool closed = muxer.Close();
  printf("quanta: %d\naac packets: %d\nfile closed: %s\n", quanta, muxer.packets(), closed ? "yes" : "no");
  return closed ? 0 : 1;
}
