// Copyright Orvo Studio authors.
//
// Render cost of one quantum of a 64-node graph (fan-out and feedback), the
// graph pulled the way the realtime destination pulls it each quantum.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace {

using blink::testing::ConstantBurstNode;
using blink::testing::RecordingNode;

void BM_RenderQuantum64Nodes(benchmark::State& state) {
  base::test::TaskEnvironment task_environment;
  blink::AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<blink::AudioContext> context = blink::AudioContext::Create(options);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      blink::WebAudioSinkDescriptor::Silent(),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             48000, 480));
  auto source = ConstantBurstNode::Create(*context, 0.1f, UINT64_MAX);
  std::vector<std::unique_ptr<RecordingNode>> nodes;
  for (int i = 0; i < 64; ++i) {
    nodes.push_back(RecordingNode::Create(*context));
  }
  for (int i = 0; i < 4; ++i) {
    source->connect(nodes[i].get());
  }
  for (int i = 0; i + 4 < 64; ++i) {
    nodes[i]->connect(nodes[i + 4].get());
    if (i + 5 < 64 && (i + 5) % 4 != 0) {
      nodes[i]->connect(nodes[i + 5].get());
    }
  }
  for (int i = 60; i < 64; ++i) {
    nodes[i]->connect(context->destination());
  }
  nodes.back()->connect(nodes.front().get());
  context->Initialize();
  // Park the clock; this thread becomes the render thread.
  blink::RealtimeAudioDestinationHandler& handler = context->GetRealtimeAudioDestinationNode()->GetOwnHandler();
  handler.Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  scoped_refptr<blink::AudioBus> bus = blink::AudioBus::Create(2, 128);
  for (auto _ : state) {
    handler.Render(bus.get(), 128, {}, {}, base::TimeDelta(), {});
    benchmark::DoNotOptimize(bus->Channel(0)->Data()[0]);
  }
  state.SetItemsProcessed(state.iterations());
  context->Uninitialize();
}
BENCHMARK(BM_RenderQuantum64Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
