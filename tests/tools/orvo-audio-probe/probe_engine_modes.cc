// Copyright Orvo Studio authors.
//
// The probe's graph, context and tap modes: a silent-sink context at 48 kHz
// with nodes of the engine's test kinds, run in real time.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/run_loop.h"
#include "base/strings/string_number_conversions.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "media/base/audio_bus.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/test_nodes.h"
#include "tests/tools/orvo-audio-probe/probe_modes.h"

namespace orvo_audio_probe {

namespace {

using blink::testing::ConstantBurstNode;
using blink::testing::RecordingNode;

int IntValue(const base::CommandLine& command_line, const char* name, int fallback) {
  int value = fallback;
  if (command_line.HasSwitch(name)) {
    base::StringToInt(command_line.GetSwitchValueASCII(name), &value);
  }
  return value;
}

std::unique_ptr<blink::AudioContext> CreateContext(const base::CommandLine& command_line) {
  blink::AudioContextOptions options;
  options.sample_rate = 48000;
  std::unique_ptr<blink::AudioContext> context = blink::AudioContext::Create(options);
  const int device_rate = IntValue(command_line, "device-rate", 48000);
  const int frames = IntValue(command_line, "frames-per-buffer", device_rate / 100);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      SinkFromSwitch(command_line.GetSwitchValueASCII("sink")),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             device_rate, frames));
  return context;
}

// Counts a tap's buffers on the main thread.
class TapCounter : public streamcore::CapturebleAudioSink::Observer {
 public:
  TapCounter(size_t wanted, base::RepeatingClosure done) : wanted_(wanted), done_(std::move(done)) {}
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) override {
    if (buffers.size() < wanted_) {
      arrivals.push_back(base::TimeTicks::Now());
      buffers.push_back(bus);
      if (buffers.size() == wanted_) {
        done_.Run();
      }
    }
  }
  std::vector<std::shared_ptr<const media::AudioBus>> buffers;
  std::vector<base::TimeTicks> arrivals;

 private:
  const size_t wanted_;
  base::RepeatingClosure done_;
};

}  // namespace

int RunGraph(const base::CommandLine& command_line) {
  base::test::TaskEnvironment task_environment;
  const int node_count = IntValue(command_line, "nodes", 64);
  const uint64_t quanta = IntValue(command_line, "quanta", 375);
  std::unique_ptr<blink::AudioContext> context = CreateContext(command_line);
  auto source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  // Layers of four; each node feeds two of the next layer (fan-out), and the
  // last node feeds the first back (feedback).
  std::vector<std::unique_ptr<RecordingNode>> nodes;
  for (int i = 0; i < node_count; ++i) {
    nodes.push_back(RecordingNode::Create(*context));
  }
  for (int i = 0; i < 4 && i < node_count; ++i) {
    source->connect(nodes[i].get());
  }
  for (int i = 0; i + 4 < node_count; ++i) {
    nodes[i]->connect(nodes[i + 4].get());
    if (i + 5 < node_count && (i + 5) % 4 != 0) {
      nodes[i]->connect(nodes[i + 5].get());
    }
  }
  for (int i = std::max(0, node_count - 4); i < node_count; ++i) {
    nodes[i]->connect(context->destination());
  }
  nodes.back()->connect(nodes.front().get());
  base::WaitableEvent done;
  nodes.back()->recording_handler().set_hook([&done, quanta](uint64_t quantum) {
    if (quantum + 1 == quanta) {
      done.Signal();
    }
  });
  context->Initialize();
  done.Wait();
  context->Uninitialize();
  int once_each = 0;
  for (const auto& node : nodes) {
    std::vector<uint64_t> frames = node->recording_handler().processed_frames();
    bool ok = frames.size() >= quanta;
    for (uint64_t q = 0; ok && q < quanta; ++q) {
      ok = frames[q] == q * 128;
    }
    once_each += ok;
  }
  printf("nodes: %d\n", node_count);
  printf("quanta: %llu\n", static_cast<unsigned long long>(quanta));
  printf("nodes processed exactly once per quantum: %d\n", once_each);
  return once_each == node_count ? 0 : 1;
}

int RunContext(const base::CommandLine& command_line) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<blink::AudioContext> context = CreateContext(command_line);
  auto source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  auto clock = RecordingNode::Create(*context);
  source->connect(clock.get());
  clock->connect(context->destination());
  const uint64_t quanta = IntValue(command_line, "quanta", 375);
  std::atomic<double> time_at_end{-1};
  base::WaitableEvent done;
  blink::AudioContext* raw = context.get();
  clock->recording_handler().set_hook([&, quanta](uint64_t quantum) {
    if (quantum == quanta) {
      time_at_end = raw->currentTime();
      done.Signal();
    }
  });
  context->Initialize();
  done.Wait();
  context->Uninitialize();
  printf("state: %s\n", context->state().c_str());
  printf("base latency: %.3f\n", context->baseLatency());
  printf("currentTime after %llu quanta: %.6f\n", static_cast<unsigned long long>(quanta), time_at_end.load());
  return 0;
}

int RunTap(const base::CommandLine& command_line) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<blink::AudioContext> context = CreateContext(command_line);
  const size_t quanta = IntValue(command_line, "quanta", 3750);
  auto source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  // Records when each quantum was rendered, to measure how long the tap's
  // buffers take to reach the main thread.
  auto marker = RecordingNode::Create(*context);
  std::vector<base::TimeTicks> rendered(quanta + 1);
  marker->recording_handler().set_hook([&rendered, quanta](uint64_t quantum) {
    if (quantum < quanta) {
      rendered[quantum] = base::TimeTicks::Now();
    }
  });
  source->connect(marker.get());
  std::unique_ptr<blink::AudioInterceptorNode> tap = context->createAudioInterceptorNode(nullptr, nullptr);
  marker->connect(tap.get());
  scoped_refptr<streamcore::CapturebleAudioSink> sink = tap->GetAudioInterceptorHandler().GetAudioSink();
  base::RunLoop run_loop;
  int finished = 0;
  base::RepeatingClosure done = base::BindRepeating(
      [](int* finished, base::RepeatingClosure quit) {
        if (++*finished == 2) {
          quit.Run();
        }
      },
      &finished, run_loop.QuitClosure());
  TapCounter first(quanta, done), second(quanta, done);
  sink->AddObserver(&first);
  sink->AddObserver(&second);
  context->Initialize();
  run_loop.Run();
  context->Uninitialize();
  sink->RemoveObserver(&first);
  sink->RemoveObserver(&second);
  bool identical = first.buffers.size() == second.buffers.size();
  for (size_t i = 0; identical && i < first.buffers.size(); ++i) {
    identical = first.buffers[i] == second.buffers[i] && first.buffers[i]->channels() == 2 &&
                first.buffers[i]->frames() == 128;
  }
  std::vector<double> delays_ms;
  for (size_t i = 0; i < first.arrivals.size() && i < quanta; ++i) {
    delays_ms.push_back((first.arrivals[i] - rendered[i]).InMillisecondsF());
  }
  std::sort(delays_ms.begin(), delays_ms.end());
  printf("buffers: %zu %zu\n", first.buffers.size(), second.buffers.size());
  if (!delays_ms.empty()) {
    printf("main-thread delivery delay p50 ms: %.3f\n", delays_ms[delays_ms.size() / 2]);
    printf("main-thread delivery delay p99 ms: %.3f\n", delays_ms[delays_ms.size() * 99 / 100]);
    printf("main-thread delivery delay max ms: %.3f\n", delays_ms.back());
    printf("posts per second per tap: %.0f\n", quanta / (first.arrivals.back() - first.arrivals.front()).InSecondsF());
  }
  printf("identical 2-channel 128-frame buffers: %s\n", identical ? "yes" : "no");
  return identical ? 0 : 1;
}

}  // namespace orvo_audio_probe
