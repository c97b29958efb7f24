// Copyright Orvo Studio authors.
//
// CPU per 128-frame quantum of each node at 48 kHz stereo, and of a track's
// chain (gain, compressor, suppressor, panner, analyzer), rendered on the
// calling thread the way the realtime destination renders. "Source only" is
// the cost of the graph without the node under test: subtract it.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_buffer_source_node.h"
#include "streamcore/webaudio/audio_input_proxy_node.h"
#include "streamcore/webaudio/audio_processor_handler.h"
#include "streamcore/webaudio/audio_processor_node.h"
#include "streamcore/webaudio/channel_merger_node.h"
#include "streamcore/webaudio/channel_splitter_node.h"
#include "streamcore/webaudio/convolver_node.h"
#include "streamcore/webaudio/gain_node.h"
#include "streamcore/webaudio/level_analyzer_node.h"
#include "streamcore/webaudio/passthrough_node.h"
#include "streamcore/webaudio/simple_compressor_node.h"
#include "streamcore/webaudio/stereo_panner_node.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace {

using blink::AudioNode;
using blink::BaseAudioContext;
using blink::testing::ConstantBurstNode;
using blink::testing::ManualRenderContext;

// Builds the nodes under test between a stereo source and the destination;
// returns them in chain order (they must stay alive while rendering).
using ChainFactory = std::function<std::vector<std::unique_ptr<AudioNode>>(BaseAudioContext&)>;

void RenderChain(benchmark::State& state, const ChainFactory& make_chain) {
  base::test::TaskEnvironment task_environment;
  ManualRenderContext render;
  auto source = ConstantBurstNode::Create(render.context(), 0.5f, UINT64_MAX);
  std::vector<std::unique_ptr<AudioNode>> chain = make_chain(render.context());
  AudioNode* last = source.get();
  for (auto& node : chain) {
    last->connect(node.get());
    last = node.get();
  }
  render.Pull(*last);
  for (int i = 0; i < 16; ++i) {
    render.RenderQuantum();  // Channel counts and deferred changes settle.
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(render.RenderQuantum().Channel(0)->Data()[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename... Makers>
ChainFactory Chain(Makers... makers) {
  return [=](BaseAudioContext& context) {
    std::vector<std::unique_ptr<AudioNode>> nodes;
    (nodes.push_back(makers(context)), ...);
    return nodes;
  };
}

std::unique_ptr<AudioNode> Gain(BaseAudioContext& context) {
  auto gain = context.createGain();
  gain->gain()->setValue(0.8f);
  return gain;
}

std::unique_ptr<AudioNode> RampedGain(BaseAudioContext& context) {
  auto gain = context.createGain();
  gain->gain()->setValueAtTime(0, 0);
  gain->gain()->linearRampToValueAtTime(1, 1e6);  // Sample-accurate every quantum.
  return gain;
}

std::unique_ptr<AudioNode> Compressor(BaseAudioContext& context) {
  auto compressor = context.createSimpleCompressor();
  compressor->knee()->setValue(10);
  return compressor;
}

// As the mixer's "Voice Clarity" sets it up: strongest level, levelling on.
// Its cost comes in every fourth quantum or so, when a 480-frame block runs.
std::unique_ptr<AudioNode> Suppressor(BaseAudioContext& context) {
  auto suppressor = context.createAudioProcessorNode();
  suppressor->GetHandler().SetNoiseSuppressionLevel(blink::AudioProcessorHandler::kVeryHigh);
  return suppressor;
}

std::unique_ptr<AudioNode> Panner(BaseAudioContext& context) {
  auto panner = context.createStereoPanner();
  panner->pan()->setValue(-0.3f);
  return panner;
}

std::unique_ptr<AudioNode> Analyzer(BaseAudioContext& context) {
  return context.createLevelAnalyzer();
}

std::unique_ptr<AudioNode> Passthrough(BaseAudioContext& context) {
  return context.createPassthrough();
}

std::unique_ptr<AudioNode> Convolver(BaseAudioContext& context) {
  return context.createConvolver();
}

std::unique_ptr<AudioNode> Merger(BaseAudioContext& context) {
  return context.createChannelMerger(2);
}

std::unique_ptr<AudioNode> Proxy(BaseAudioContext& context) {
  auto proxy = blink::AudioInputProxyNode::Create(media::ChannelLayoutConfig::Stereo(),
                                                  media::ChannelLayoutConfig::Stereo(), context);
  proxy->SetDelay(base::Milliseconds(250));
  proxy->gain()->setValue(0.5f);
  return proxy;
}

// A 128-frame stereo loop, the way the mixer loops a short buffer; the
// source's own cost (no "Source only" to subtract).
void BM_BufferSourceLoop(benchmark::State& state) {
  base::test::TaskEnvironment task_environment;
  ManualRenderContext render;
  auto source = render.context().createBufferSource();
  scoped_refptr<blink::AudioBuffer> buffer = blink::AudioBuffer::Create(2, 128, 48000);
  source->setBuffer(buffer);
  source->setLoop(true);
  source->setLoopEnd(buffer->duration());
  render.Pull(*source);
  source->start();
  for (auto _ : state) {
    benchmark::DoNotOptimize(render.RenderQuantum().Channel(0)->Data()[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SourceOnly(benchmark::State& state) {
  RenderChain(state, Chain());
}
void BM_Gain(benchmark::State& state) {
  RenderChain(state, Chain(Gain));
}
void BM_GainAutomated(benchmark::State& state) {
  RenderChain(state, Chain(RampedGain));
}
void BM_Passthrough(benchmark::State& state) {
  RenderChain(state, Chain(Passthrough));
}
void BM_ChannelMerger(benchmark::State& state) {
  RenderChain(state, Chain(Merger));
}
void BM_SimpleCompressor(benchmark::State& state) {
  RenderChain(state, Chain(Compressor));
}
void BM_AudioProcessor(benchmark::State& state) {
  RenderChain(state, Chain(Suppressor));
}
void BM_StereoPanner(benchmark::State& state) {
  RenderChain(state, Chain(Panner));
}
void BM_LevelAnalyzer(benchmark::State& state) {
  RenderChain(state, Chain(Analyzer));
}
void BM_ConvolverPassThrough(benchmark::State& state) {
  RenderChain(state, Chain(Convolver));
}
void BM_InputProxyDelayed(benchmark::State& state) {
  RenderChain(state, Chain(Proxy));
}
void BM_TrackChain(benchmark::State& state) {
  RenderChain(state, Chain(Gain, Compressor, Suppressor, Panner, Analyzer));
}

BENCHMARK(BM_SourceOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GainAutomated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Passthrough)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelMerger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimpleCompressor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioProcessor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoPanner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAnalyzer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvolverPassThrough)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputProxyDelayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BufferSourceLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackChain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
