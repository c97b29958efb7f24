// Copyright Orvo Studio authors.
//
// Render-thread CPU per 128-frame quantum (48 kHz stereo) of the mixer with
// 8 device tracks, each with a compressor and voice clarity, routed to two
// output track sources and the monitor, as the mixer model builds them.
// "cpu_s_per_audio_s" is the render thread's load: CPU seconds per second of
// audio (a quantum lasts 2.67 ms of real time).
// "No effects" is the same mixer without the two effects per track.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QtCore/QCoreApplication>

#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioSourcesObserver.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/Audio/NoiseSuppressionNode.h"
#include "Model/Audio/SimpleCompressorNode.h"
#include "base/functional/callback_helpers.h"
#include "base/test/task_environment.h"
#include "streamcore/webaudio/testing/manual_render_context.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace {

constexpr int kTracks = 8;

void RenderMixer(benchmark::State& state, bool withEffects) {
  int argc = 1;
  char arg0[] = "bench";
  char* argv[] = {arg0, nullptr};
  QCoreApplication application(argc, argv);
  base::test::TaskEnvironment task_environment;
  blink::testing::ManualRenderContext render;
  QObject owner;
  Orvo::AudioSourcesObserver observer;
  auto* context = new Orvo::AudioContext(&render.context(), base::DoNothing(), nullptr, &owner);
  std::vector<std::unique_ptr<blink::AudioNode>> sources;
  for (int i = 0; i < kTracks; ++i) {
    auto* track =
        new Orvo::AudioTrack(base::DoNothing(), nullptr, &observer, nullptr, context, {}, &owner);
    blink::AudioNode* head = track->levelAnalyzerNode()->impl();
    if (withEffects) {
      auto* compressor =
          new Orvo::SimpleCompressorNode(base::DoNothing(), nullptr, &render.context(), {}, track);
      auto* voice =
          new Orvo::NoiseSuppressionNode(base::DoNothing(), nullptr, &render.context(), {}, track);
      compressor->spliceBefore(track->levelAnalyzerNode());
      voice->spliceBefore(track->levelAnalyzerNode());
      head = compressor->impl();
    }
    sources.push_back(
        blink::testing::ConstantBurstNode::Create(render.context(), 0.25f, UINT64_MAX));
    sources.back()->connect(head);
    Orvo::AudioTrack::TransitionValues audible;
    audible.finishedGain = audible.finishedUserGain = 1.0;
    track->transitionAudioGainTo(audible, 0, QEasingCurve::Linear,
                                 Orvo::AudioTrack::TransitionReason::UserGain);
    track->setMonitoring(true);
  }
  for (int i = 0; i < 64; ++i)
    render.RenderQuantum();  // Channel counts and deferred changes settle.
  for (auto _ : state)
    benchmark::DoNotOptimize(render.RenderQuantum().Channel(0)->Data()[0]);
  state.SetItemsProcessed(state.iterations());
  state.counters["cpu_s_per_audio_s"] =
      benchmark::Counter(state.iterations() * (128.0 / 48000.0),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  delete context;
}

void BM_EightTracksWithCompressorAndVoiceClarity(benchmark::State& state) {
  RenderMixer(state, true);
}
BENCHMARK(BM_EightTracksWithCompressorAndVoiceClarity)->Unit(benchmark::kMicrosecond);

void BM_EightTracksNoEffects(benchmark::State& state) {
  RenderMixer(state, false);
}
BENCHMARK(BM_EightTracksNoEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
