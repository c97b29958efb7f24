// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_context.h"

#include "streamcore/webaudio/audio_node_output.h"

#include <gtest/gtest.h>

#include "base/json/json_reader.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/metrics/histogram_tester.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "base/trace_event/trace_config.h"
#include "base/trace_event/trace_log.h"
#include "streamcore/webaudio/audio_buffer.h"
#include "streamcore/webaudio/audio_buffer_source_node.h"
#include "streamcore/webaudio/channel_merger_node.h"
#include "streamcore/webaudio/channel_splitter_node.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/manual_render_context.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace blink {
namespace {

using testing::ConstantBurstNode;
using testing::RecordingNode;

const media::AudioParameters kDeviceParams(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                           media::ChannelLayoutConfig::Stereo(), 48000, 480);

class AudioContextTest : public ::testing::Test {
 protected:
  std::unique_ptr<AudioContext> CreateSilentContext(const media::AudioParameters& device = kDeviceParams) {
    AudioContextOptions options;
    options.sample_rate = 48000;
    options.audible = false;
    std::unique_ptr<AudioContext> context = AudioContext::Create(options);
    context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(WebAudioSinkDescriptor::Silent(), device);
    return context;
  }

  // Signals `done` on the render thread once quantum `last` was processed by
  // `node`.
  static void SignalAt(RecordingNode& node, uint64_t last, base::WaitableEvent* done) {
    node.recording_handler().set_hook([last, done](uint64_t quantum) {
      if (quantum == last) {
        done->Signal();
      }
    });
  }

  static std::vector<uint64_t> ExpectedFrames(uint64_t first, uint64_t count) {
    std::vector<uint64_t> frames;
    for (uint64_t q = first; q < first + count; ++q) {
      frames.push_back(q * 128);
    }
    return frames;
  }

  base::test::TaskEnvironment task_environment_;
};

TEST_F(AudioContextTest, FanOutWithFeedbackProcessesEveryNodeOncePerQuantum) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto a = RecordingNode::Create(*context);
  auto b = RecordingNode::Create(*context);
  auto c = RecordingNode::Create(*context);
  auto d = RecordingNode::Create(*context, /*inputs=*/2);
  source->connect(a.get());
  a->connect(b.get());
  a->connect(c.get());  // Fan-out: A feeds B and C.
  b->connect(d.get(), 0, 0);
  c->connect(d.get(), 0, 1);
  d->connect(a.get());  // Feedback: D feeds A again.
  d->connect(context->destination());
  base::WaitableEvent done;
  SignalAt(*d, 374, &done);
  context->Initialize();
  done.Wait();
  context->Uninitialize();
  for (RecordingNode* node : {a.get(), b.get(), c.get(), d.get()}) {
    std::vector<uint64_t> frames = node->recording_handler().processed_frames();
    ASSERT_GE(frames.size(), 375u);
    frames.resize(375);
    EXPECT_EQ(frames, ExpectedFrames(0, 375)) << node->GetNodeName();
  }
}

TEST_F(AudioContextTest, TailZeroNodeProcessesOnceAfterItsInputFallsSilent) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  auto burst = ConstantBurstNode::Create(*context, 0.5f, 10);
  auto tail_zero = RecordingNode::Create(*context);
  burst->connect(tail_zero.get());
  tail_zero->connect(context->destination());
  // A second, always audible chain marks the quanta going by.
  auto clock_source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  clock_source->connect(clock.get());
  clock->connect(context->destination());
  base::WaitableEvent done;
  SignalAt(*clock, 100, &done);
  context->Initialize();
  done.Wait();
  context->Uninitialize();
  // Ten audible quanta, then exactly one with silent input (quantum 10).
  EXPECT_EQ(tail_zero->recording_handler().processed_frames(), ExpectedFrames(0, 11));
}

TEST_F(AudioContextTest, LogsClockAndLifecycle) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  log.SetMinLogLevel(-3);
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  EXPECT_TRUE(log.Contains("AudioContext({latency_hint=interactive, {sample_rate=48000}})"));
  EXPECT_EQ(context->state(), "suspended");
  EXPECT_EQ(context->MaxChannelCount(), -1);
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  source->connect(clock.get());
  clock->connect(context->destination());
  double time_at_375 = -1;
  base::WaitableEvent done;
  AudioContext* raw_context = context.get();
  clock->recording_handler().set_hook([&](uint64_t quantum) {
    if (quantum == 375) {
      time_at_375 = raw_context->currentTime();
      done.Signal();
    }
  });
  context->Initialize();
  context->Initialize();  // Once only.
  EXPECT_EQ(context->state(), "running");
  done.Wait();
  context->Uninitialize();
  EXPECT_EQ(context->state(), "closed");
  EXPECT_TRUE(context->IsContextCleared());
  EXPECT_DOUBLE_EQ(time_at_375, 1.0);
  EXPECT_TRUE(log.Contains("Initialize => (base latency=0.010 seconds))"));
  EXPECT_EQ(log.CountContaining("RequestRender => (rendering is now alive)"), 1u);
  EXPECT_EQ(log.CountContaining("StartRendering"), 1u);
  EXPECT_TRUE(log.Contains("AudioDestination => (no resampling: context sample rate set to 48000 Hz)"));
  EXPECT_GT(context->total_audible_renders(), 0u);
}

TEST_F(AudioContextTest, DeviceAtAnotherRateResamples) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  log.SetMinLogLevel(-3);
  const media::AudioParameters cd(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                  media::ChannelLayoutConfig::Stereo(), 44100, 441);
  std::unique_ptr<AudioContext> context = CreateSilentContext(cd);
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  source->connect(clock.get());
  clock->connect(context->destination());
  base::WaitableEvent done;
  SignalAt(*clock, 50, &done);
  context->Initialize();
  done.Wait();
  EXPECT_TRUE(log.Contains("AudioDestination => (resampling from 48000 Hz to 44100 Hz)"));
  EXPECT_EQ(context->sampleRate(), 48000.0f);
}

TEST_F(AudioContextTest, InitializeBeforeAnySinkRendersOnTheUnavailableDeviceParameters) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  log.SetMinLogLevel(-3);
  AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<AudioContext> context = AudioContext::Create(options);
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  source->connect(clock.get());
  clock->connect(context->destination());
  base::WaitableEvent done;
  SignalAt(*clock, 20, &done);
  context->Initialize();
  done.Wait();
  EXPECT_TRUE(log.Contains("AudioDestination => (device sample rate=44100 Hz)"));
}

TEST_F(AudioContextTest, ANewSinkKeepsARunningContextRendering) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  source->connect(clock.get());
  clock->connect(context->destination());
  base::WaitableEvent first;
  SignalAt(*clock, 10, &first);
  context->Initialize();
  first.Wait();
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(WebAudioSinkDescriptor::Silent(), kDeviceParams);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(WebAudioSinkDescriptor::Silent(), kDeviceParams);
  base::WaitableEvent second;
  const uint64_t seen = clock->recording_handler().processed_frames().size();
  SignalAt(*clock, seen + 20, &second);
  second.Wait();  // Hangs (and times out) if rendering stopped for good.
}

TEST_F(AudioContextTest, OutputsAreDisabledAfterTheTailPlaysOut) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  auto source = ConstantBurstNode::Create(*context, 0.5f, UINT64_MAX);
  auto with_tail = RecordingNode::Create(*context, 1, /*tail_time=*/0.1);
  auto without_tail = RecordingNode::Create(*context);
  source->connect(with_tail.get());
  source->connect(without_tail.get());
  with_tail->connect(context->destination());
  without_tail->connect(context->destination());
  // An always audible chain counts the quanta going by.
  auto clock_source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  clock_source->connect(clock.get());
  clock->connect(context->destination());
  base::WaitableEvent started;
  SignalAt(*clock, 20, &started);
  context->Initialize();
  started.Wait();
  source->disconnect();
  // No tail: disabled at once. With a tail: enabled until it has played out
  // (0.1 s, under 38 quanta), then disabled by a task on the main thread.
  EXPECT_FALSE(without_tail->Handler().Output(0).IsEnabled());
  EXPECT_TRUE(with_tail->Handler().Output(0).IsEnabled());
  base::WaitableEvent tail_over;
  SignalAt(*clock, clock->recording_handler().processed_frames().size() + 60, &tail_over);
  tail_over.Wait();
  base::RunLoop().RunUntilIdle();
  EXPECT_FALSE(with_tail->Handler().Output(0).IsEnabled());
  // A new connection enables them again.
  source->connect(with_tail.get());
  EXPECT_TRUE(with_tail->Handler().Output(0).IsEnabled());
  context->Uninitialize();
}

TEST_F(AudioContextTest, WiringMisuseStops) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  std::unique_ptr<AudioContext> other = CreateSilentContext();
  auto a = RecordingNode::Create(*context);
  auto b = RecordingNode::Create(*context);
  auto foreign = RecordingNode::Create(*other);
  EXPECT_DEATH(a->connect(b.get(), 1), "output_index < numberOfOutputs\\(\\)");
  EXPECT_DEATH(a->connect(foreign.get()), "context\\(\\) == destination->context\\(\\)");
  EXPECT_DEATH(a->disconnect(b.get()), "number_of_disconnections > 0");
  a->disconnect();  // Nothing connected: nothing happens.
  a->connect(b.get());
  a->connect(b.get());  // One edge.
  a->disconnect(b.get());
  EXPECT_DEATH(a->disconnect(b.get()), "number_of_disconnections > 0");
  EXPECT_DEATH(a->setChannelCount(0), "channel_count > 0");
  EXPECT_DEATH(a->setChannelCount(33), "channel_count <= BaseAudioContext::MaxNumberOfChannels\\(\\)");
  a->setChannelCountMode(ChannelCountMode::kExplicit);
  EXPECT_EQ(a->channelCountMode(), ChannelCountMode::kExplicit);  // Requested, before it takes effect.
  EXPECT_DEATH(AudioHandler::NodeTypeName(AudioHandler::kNodeTypeEnd), "unknown node type");
}

TEST_F(AudioContextTest, LatencyHintsAreRecordedAndLogged) {
  struct Case {
    AudioContextOptions::LatencyHint category;
    std::optional<double> seconds;
    int recorded_category;
    const char* log;
  };
  const Case cases[] = {
      {AudioContextOptions::LatencyHint::kInteractive, std::nullopt, 0,
       "AudioContext({latency_hint=interactive, {sample_rate=48000}})"},
      {AudioContextOptions::LatencyHint::kBalanced, std::nullopt, 1,
       "AudioContext({latency_hint=balanced, {sample_rate=48000}})"},
      {AudioContextOptions::LatencyHint::kPlayback, 0.025, 3,
       "AudioContext({latency_hint=exact, {seconds=0.025}, {sample_rate=48000}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    base::HistogramTester histograms;
    base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
    log.SetMinLogLevel(-3);
    AudioContextOptions options;
    options.sample_rate = 48000;
    options.audible = false;
    options.latency_hint = c.category;
    options.latency_hint_seconds = c.seconds;
    std::unique_ptr<AudioContext> context = AudioContext::Create(options);
    EXPECT_TRUE(log.Contains(c.log));
    histograms.ExpectUniqueSample("WebAudio.AudioContext.latencyHintCategory", c.recorded_category, 1);
    histograms.ExpectTotalCount("WebAudio.AudioContext.latencyHintMilliSeconds", c.seconds ? 1 : 0);
    histograms.ExpectTotalCount("WebAudio.AudioContext.MaxChannelsAvailable", 1);
    histograms.ExpectBucketCount("WebAudio.AudioContext.Operation", 0, 1);
  }
}

TEST_F(AudioContextTest, OutputLatencyIsQuantisedToMilliseconds) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  for (const auto& [hardware, reported] : {std::pair{0.0234, 0.023}, std::pair{0.0237, 0.024}}) {
    AudioIOPosition position;
    position.hardware_output_latency = hardware;
    context->HandlePreRenderTasks(128, position, {}, base::TimeDelta(), {});
    EXPECT_DOUBLE_EQ(context->outputLatency(), reported) << hardware;
  }
}

TEST_F(AudioContextTest, AudibilityChangesAreTracedOnce) {
  base::trace_event::TraceLog::GetInstance()->SetEnabled(
      base::trace_event::TraceConfig("disabled-by-default-webaudio.audionode", ""));
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  scoped_refptr<AudioBus> loud = AudioBus::Create(2, 128);
  loud->Channel(1)->MutableData()[5] = 0.5f;
  scoped_refptr<AudioBus> quiet = AudioBus::Create(2, 128);
  for (AudioBus* bus : {loud.get(), loud.get(), quiet.get(), quiet.get(), quiet.get()}) {
    context->HandleAudibility(bus);
  }
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(context->total_audible_renders(), 2u);

  base::trace_event::TraceLog::GetInstance()->SetDisabled();
  std::string json = "[";
  base::trace_event::TraceLog::GetInstance()->Flush(base::BindRepeating(
      [](std::string* json, std::string fragment, bool) {
        if (!fragment.empty()) {
          json->append(json->size() > 1 ? "," : "").append(fragment);
        }
      },
      &json));
  json += "]";
  std::optional<base::Value> events = base::JSONReader::Read(json);
  ASSERT_TRUE(events && events->is_list()) << json;
  std::string phases;
  for (const base::Value& event : events->GetList()) {
    const std::string* name = event.GetDict().FindString("name");
    if (name && *name == "AudioContext Audible") {
      phases += *event.GetDict().FindString("ph");
    }
  }
  EXPECT_EQ(phases, "be");  // One start, one stop.
}

TEST_F(AudioContextTest, UninitializeClosesClearsAndCountsTheContextOff) {
  const int before = AudioContext::HardwareContextCount();
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  EXPECT_EQ(AudioContext::HardwareContextCount(), before + 1);
  context->Initialize();
  EXPECT_EQ(context->state(), "running");
  EXPECT_GT(context->MaxChannelCount(), 0);
  context->SuspendRendering();
  EXPECT_EQ(context->state(), "suspended");
  context->Uninitialize();
  EXPECT_EQ(context->state(), "closed");
  EXPECT_TRUE(context->IsContextCleared());
  EXPECT_EQ(AudioContext::HardwareContextCount(), before);
  context->NotifySourceNodeStart();  // Closed: not recorded.
  EXPECT_FALSE(context->source_node_started());
}

TEST_F(AudioContextTest, FactoriesMakeTheirDefaultsAndBuffersWithinLimits) {
  std::unique_ptr<AudioContext> context = CreateSilentContext();
  EXPECT_EQ(context->createChannelSplitter()->numberOfOutputs(), 6u);
  EXPECT_EQ(context->createChannelMerger()->numberOfInputs(), 6u);
  base::HistogramTester histograms;
  scoped_refptr<AudioBuffer> buffer = context->createBuffer(2, 4800, 24000);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->numberOfChannels(), 2u);
  histograms.ExpectUniqueSample("WebAudio.AudioBuffer.SampleRate384kHz", 24000, 1);
  histograms.ExpectUniqueSample("WebAudio.AudioBuffer.SampleRateRatio384kHz", 50, 1);
  EXPECT_FALSE(context->createBuffer(0, 4800, 24000));
  EXPECT_FALSE(context->createBuffer(2, 4800, 1000));
  histograms.ExpectTotalCount("WebAudio.AudioBuffer.NumberOfChannels", 1);
}

TEST(AudioContextSourcesTest, AStartedSourceIsKeptUntilTheSweepFinishesIt) {
  base::test::TaskEnvironment task_environment;
  testing::ManualRenderContext render;
  AudioContext& context = render.context();
  std::unique_ptr<AudioBufferSourceNode> source = context.createBufferSource();
  source->setBuffer(AudioBuffer::Create(1, 48000, 48000));
  // Not connected to anything, so never rendered: only the context's sweep
  // over started sources can notice that its stop time has passed.
  source->start();
  EXPECT_TRUE(context.source_node_started());
  source->stop(context.currentTime() + 128 / 48000.0);
  EXPECT_TRUE(source->Handler().Output(0).IsEnabled());
  for (int q = 0; q < 4; ++q) {
    render.RenderQuantum();
  }
  EXPECT_EQ(source->GetAudioScheduledSourceHandler().GetPlaybackState(), AudioScheduledSourceHandler::FINISHED_STATE);
  DeferredTaskHandler::GraphAutoLocker locker(context.GetDeferredTaskHandler());
  EXPECT_TRUE(context.GetDeferredTaskHandler().ActiveSourceHandlers().empty());
  EXPECT_FALSE(source->Handler().Output(0).IsEnabled());
}

}  // namespace
}  // namespace blink
