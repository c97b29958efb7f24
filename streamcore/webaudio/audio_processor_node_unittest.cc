// Copyright Orvo Studio authors.

#include "streamcore/webaudio/audio_processor_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_destination_node.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_processor_handler.h"
#include "streamcore/webaudio/platform/audio/adaptive_digital_gain.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/noise_suppressor.h"
#include "streamcore/webaudio/testing/manual_render_context.h"
#include "streamcore/webaudio/testing/silent_audio_context.h"

namespace blink {
namespace {

using testing::ConstantBurstNode;
using testing::ManualRenderContext;
using testing::RecordingNode;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;
constexpr unsigned kBlock = NoiseSuppressor::kFrameSize;
// What the two FIFOs add once the output never runs short.
constexpr unsigned kFifoDelay = 512;

std::vector<float> WhiteNoise(size_t frames, float amplitude, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
  std::vector<float> samples(frames);
  for (float& sample : samples) {
    sample = uniform(rng);
  }
  return samples;
}

// Bursts of noise, 70 ms on and 70 ms off: broadband and far from stationary,
// so the suppressor lets most of it through.
std::vector<float> NoiseBursts(size_t frames) {
  std::vector<float> samples = WhiteNoise(frames, 0.5f, 7);
  for (size_t i = 0; i < frames; ++i) {
    if ((i / 3360) % 2 == 1) {
      samples[i] = 0;
    }
  }
  return samples;
}

double Power(const float* samples, size_t frames) {
  double sum = 0;
  for (size_t i = 0; i < frames; ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  return frames ? sum / static_cast<double>(frames) : 0;
}

// ---------------------------------------------------------------------------
// The suppressor on its own.

TEST(NoiseSuppressorTest, StrengthIsClampedAndTheFirstValueTakesEffectAtOnce) {
  const struct {
    float given;
    float stored;
  } cases[] = {{1.7f, 1.0f}, {-0.3f, 0.0f}, {0.5f, 0.5f}};
  for (const auto& c : cases) {
    NoiseSuppressor suppressor;
    suppressor.SetSuppressionStrength(c.given);
    EXPECT_EQ(suppressor.target_strength(), c.stored) << c.given;
    std::vector<float> frame(kBlock, 0.0f);
    suppressor.ProcessFrame(frame.data(), frame.data());
    EXPECT_FLOAT_EQ(suppressor.smoothed_strength(), c.stored) << c.given;
  }
}

TEST(NoiseSuppressorTest, AStrengthStepIsReachedGraduallyEvenOverSilence) {
  NoiseSuppressor suppressor;
  std::vector<float> silence(kBlock, 0.0f);
  suppressor.SetSuppressionStrength(0.25f);
  suppressor.ProcessFrame(silence.data(), silence.data());
  EXPECT_FLOAT_EQ(suppressor.smoothed_strength(), 0.25f);
  suppressor.SetSuppressionStrength(1.0f);
  suppressor.ProcessFrame(silence.data(), silence.data());
  EXPECT_NEAR(suppressor.smoothed_strength(), 0.4159f, 1e-4);
  for (int i = 1; i < 10; ++i) {
    suppressor.ProcessFrame(silence.data(), silence.data());
  }
  // 92 % of the step after 10 frames.
  EXPECT_NEAR((suppressor.smoothed_strength() - 0.25f) / 0.75f, 0.92f, 0.005f);
}

TEST(NoiseSuppressorTest, StrengthZeroIsTheInputDelayedByTheSuppressorLatency) {
  NoiseSuppressor suppressor;
  suppressor.SetSuppressionStrength(0.0f);
  const std::vector<float> input = WhiteNoise(kBlock * 10, 0.5f, 3);
  std::vector<float> output(input.size());
  for (size_t at = 0; at < input.size(); at += kBlock) {
    suppressor.ProcessFrame(output.data() + at, input.data() + at);
  }
  for (size_t i = 0; i < NoiseSuppressor::kLatencyFrames; ++i) {
    ASSERT_EQ(output[i], 0.0f) << i;
  }
  for (size_t i = NoiseSuppressor::kLatencyFrames; i < input.size(); ++i) {
    ASSERT_EQ(output[i], input[i - NoiseSuppressor::kLatencyFrames]) << i;
  }
}

TEST(NoiseSuppressorTest, TheWetPathLinesUpWithTheDryPath) {
  // At full strength the output is the suppressor's alone; it must match the
  // input best exactly at the latency the dry path is delayed by.
  NoiseSuppressor suppressor;
  suppressor.SetSuppressionStrength(1.0f);
  const std::vector<float> input = NoiseBursts(kBlock * 200);
  std::vector<float> output(input.size());
  for (size_t at = 0; at < input.size(); at += kBlock) {
    suppressor.ProcessFrame(output.data() + at, input.data() + at);
  }
  auto correlation = [&](size_t lag) {
    double sum = 0;
    for (size_t i = kBlock * 20; i + lag < input.size(); ++i) {
      sum += static_cast<double>(output[i + lag]) * input[i];
    }
    return sum;
  };
  const double at_latency = correlation(NoiseSuppressor::kLatencyFrames);
  EXPECT_GT(at_latency, 0);
  for (size_t lag : {0ul, 100ul, 330ul, 333ul, 335ul, 338ul, 480ul}) {
    EXPECT_GT(at_latency, 4 * std::abs(correlation(lag))) << "lag " << lag;
  }
}

// ---------------------------------------------------------------------------
// The gain control.

TEST(AdaptiveDigitalGainTest, StartsAtItsInitialGainAndMovesAtMostSixDbPerSecond) {
  AdaptiveDigitalGain gain(AdaptiveDigitalGain::Config(), 48000);
  EXPECT_FLOAT_EQ(gain.gain_db(), 15);
  // Quiet speech at -40 dBFS (RMS) wants 35 dB; one second may add 6.
  std::vector<float> frame(kBlock);
  for (int i = 0; i < 100; ++i) {
    for (unsigned n = 0; n < kBlock; ++n) {
      frame[n] = 0.01f * std::sqrt(2.0f) * std::sin(2 * M_PI * 300 * n / 48000.0);
    }
    float* channels[] = {frame.data()};
    gain.Process(channels, 1, kBlock, /*has_voice=*/true);
  }
  EXPECT_NEAR(gain.gain_db(), 21, 0.01);
}

TEST(AdaptiveDigitalGainTest, TargetsHeadroomAndRespectsTheNoiseFloorAndMaximum) {
  const struct {
    float speech_dbfs;
    int frames;
    float expected_db;
  } cases[] = {
      {-25, 50, 18},   // Wants 20: 0.5 s lets it rise by only 3 dB.
      {-18, 50, 13},   // Wants 13: reached from 15 within 0.5 s.
      {-5, 50, 12},    // Wants 0: 0.5 s lets it fall by only 3 dB.
      {-5, 300, 0},    // Never below 0 dB.
      {-80, 700, 50},  // Wants 75: capped at the maximum.
  };
  for (const auto& c : cases) {
    AdaptiveDigitalGain gain(AdaptiveDigitalGain::Config(), 48000);
    std::vector<float> frame(kBlock);
    for (int i = 0; i < c.frames; ++i) {
      const float amplitude = std::pow(10.0f, c.speech_dbfs / 20) * std::sqrt(2.0f);
      for (unsigned n = 0; n < kBlock; ++n) {
        frame[n] = amplitude * std::sin(2 * M_PI * 300 * n / 48000.0);
      }
      float* channels[] = {frame.data()};
      gain.Process(channels, 1, kBlock, /*has_voice=*/true);
    }
    EXPECT_NEAR(gain.gain_db(), c.expected_db, 0.05) << c.speech_dbfs << " dBFS for " << c.frames;
  }

  // Noise at -60 dBFS between words caps the gain at 10 dB, whatever the
  // speech asks for.
  AdaptiveDigitalGain gain(AdaptiveDigitalGain::Config(), 48000);
  std::vector<float> noise = WhiteNoise(kBlock, 0.001f * std::sqrt(3.0f), 5);
  for (int i = 0; i < 400; ++i) {
    std::vector<float> frame = noise;
    bool voice = i % 2 == 0;
    if (voice) {
      for (unsigned n = 0; n < kBlock; ++n) {
        frame[n] = 0.003f * std::sin(2 * M_PI * 300 * n / 48000.0);
      }
    }
    float* channels[] = {frame.data()};
    gain.Process(channels, 1, kBlock, voice);
  }
  EXPECT_NEAR(gain.gain_db(), 10, 0.3);
}

// ---------------------------------------------------------------------------
// The FIFO.

TEST(ProcessingFIFOTest, APushIntoAFullishRingDropsTheOldestFrames) {
  AudioProcessorHandler::ProcessingFIFO fifo(960, 1, "test FIFO");
  // Fill 900 frames counting 0..899, then push 128 more counting on.
  scoped_refptr<AudioBus> chunk = AudioBus::Create(1, 900);
  for (unsigned i = 0; i < 900; ++i) {
    chunk->Channel(0)->MutableData()[i] = static_cast<float>(i);
  }
  EXPECT_EQ(fifo.PushFIFO(*chunk), 0u);
  scoped_refptr<AudioBus> more = AudioBus::Create(1, 128);
  for (unsigned i = 0; i < 128; ++i) {
    more->Channel(0)->MutableData()[i] = static_cast<float>(900 + i);
  }
  EXPECT_EQ(fifo.PushFIFO(*more), 68u);
  EXPECT_EQ(fifo.overflow_count(), 1u);
  EXPECT_EQ(fifo.frames_available(), 960u);

  scoped_refptr<AudioBus> out = AudioBus::Create(1, 960);
  EXPECT_EQ(fifo.PullFIFO(*out, 960), 0u);
  for (unsigned i = 0; i < 960; ++i) {
    ASSERT_EQ(out->Channel(0)->Data()[i], static_cast<float>(68 + i)) << i;
  }
  EXPECT_EQ(fifo.underflow_count(), 0u);
}

TEST(ProcessingFIFOTest, APullBeyondWhatItHoldsIsZeroFilledAndCounted) {
  AudioProcessorHandler::ProcessingFIFO fifo(960, 2, "test FIFO");
  scoped_refptr<AudioBus> in = AudioBus::Create(2, 100);
  for (unsigned c = 0; c < 2; ++c) {
    std::fill_n(in->Channel(c)->MutableData(), 100, c + 1.0f);
  }
  fifo.PushFIFO(*in);
  scoped_refptr<AudioBus> out = AudioBus::Create(2, 128);
  for (unsigned c = 0; c < 2; ++c) {
    std::fill_n(out->Channel(c)->MutableData(), 128, 9.0f);
  }
  EXPECT_EQ(fifo.PullFIFO(*out, 128), 28u);
  EXPECT_EQ(fifo.underflow_count(), 1u);
  EXPECT_EQ(fifo.frames_available(), 0u);
  for (unsigned c = 0; c < 2; ++c) {
    EXPECT_EQ(out->Channel(c)->Data()[99], c + 1.0f);
    EXPECT_EQ(out->Channel(c)->Data()[100], 0.0f);
    EXPECT_EQ(out->Channel(c)->Data()[127], 0.0f);
  }
  // The ring keeps working across its end after an underflow.
  for (int round = 0; round < 20; ++round) {
    fifo.PushFIFO(*in);
    scoped_refptr<AudioBus> back = AudioBus::Create(2, 100);
    EXPECT_EQ(fifo.PullFIFO(*back, 100), 0u);
    EXPECT_EQ(back->Channel(1)->Data()[0], 2.0f);
  }
}

// ---------------------------------------------------------------------------
// The node in a graph.

class AudioProcessorNodeTest : public ::testing::Test {
 protected:
  explicit AudioProcessorNodeTest(float sample_rate = 48000) : render_(sample_rate) {}

  // Plays `input` (one channel each) through a new processor node and returns
  // what the node output, quantum by quantum, for `quanta` quanta.
  std::vector<std::vector<float>> Render(std::vector<std::vector<float>> input, size_t quanta,
                                         std::function<void(AudioProcessorNode&)> configure = {}) {
    const unsigned channels = static_cast<unsigned>(input.size());
    std::unique_ptr<SampleFeedNode> feed = SampleFeedNode::Create(render_.context(), std::move(input));
    std::unique_ptr<AudioProcessorNode> node = render_.context().createAudioProcessorNode();
    if (configure) {
      configure(*node);
    }
    feed->connect(node.get());
    render_.Pull(*node);
    std::vector<std::vector<float>> output(channels);
    for (size_t q = 0; q < quanta; ++q) {
      render_.RenderQuantum();
      const AudioBus& bus = *node->Handler().Output(0).Bus();
      for (unsigned c = 0; c < channels; ++c) {
        const float* data = bus.Channel(std::min(c, bus.NumberOfChannels() - 1))->Data();
        output[c].insert(output[c].end(), data, data + kQuantum);
      }
    }
    node->disconnect();
    feed->disconnect();
    return output;
  }

  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
};

TEST_F(AudioProcessorNodeTest, LevelsAreClampedToTheTable) {
  std::unique_ptr<AudioProcessorNode> node = render_.context().createAudioProcessorNode();
  AudioProcessorHandler& handler = node->GetHandler();
  EXPECT_EQ(handler.GetNoiseSuppressionLevel(), AudioProcessorHandler::kModerate);
  EXPECT_FLOAT_EQ(handler.suppression_strength(), 0.85f);
  const struct {
    int given;
    int stored;
    float strength;
  } cases[] = {{7, 3, 1.0f}, {-2, 0, 0.25f}, {2, 2, 0.95f}, {3, 3, 1.0f}, {0, 0, 0.25f}};
  for (const auto& c : cases) {
    handler.SetNoiseSuppressionLevel(static_cast<AudioProcessorHandler::NoiseSuppressionLevel>(c.given));
    EXPECT_EQ(handler.GetNoiseSuppressionLevel(), c.stored) << c.given;
    EXPECT_FLOAT_EQ(handler.suppression_strength(), c.strength) << c.given;
  }
  EXPECT_TRUE(handler.GetAgcEnabled());
  handler.SetAgcEnabled(false);
  EXPECT_FALSE(handler.GetAgcEnabled());
}

TEST_F(AudioProcessorNodeTest, StartUpTimelineAtTheEngineRate) {
  std::vector<float> input = WhiteNoise(kQuantum * 20, 0.5f, 11);
  std::vector<std::vector<float>> out = Render({input}, 20);
  auto quantum_power = [&](size_t q) { return Power(out[0].data() + q * kQuantum, kQuantum); };
  for (size_t q : {0, 1, 2, 6}) {
    EXPECT_EQ(quantum_power(q), 0.0) << "quantum " << q;
  }
  for (size_t q : {3, 4, 5, 7, 8, 12, 19}) {
    EXPECT_GT(quantum_power(q), 0.0) << "quantum " << q;
  }
  std::unique_ptr<AudioProcessorNode> node = render_.context().createAudioProcessorNode();
  EXPECT_DOUBLE_EQ(node->Handler().LatencyTime(), 0.018);
}

TEST_F(AudioProcessorNodeTest, BypassDelaysByTheFifoPathAndOneBlock) {
  const std::vector<float> input = WhiteNoise(kQuantum * 60, 0.5f, 13);
  std::vector<std::vector<float>> out =
      Render({input}, 60, [](AudioProcessorNode& node) { node.Handler().setBypass(true); });
  // The first block went out undelayed (quanta 3 to 5 carry its first frames).
  for (size_t i = 0; i < 3 * kQuantum; ++i) {
    ASSERT_EQ(out[0][3 * kQuantum + i], input[i]) << i;
  }
  for (size_t t = 2 * kBlock + kFifoDelay; t < out[0].size(); ++t) {
    ASSERT_EQ(out[0][t], input[t - kFifoDelay - kBlock]) << t;
  }
}

TEST_F(AudioProcessorNodeTest, WithoutGainControlTheOutputIsTheSuppressorOutput) {
  const size_t frames = kQuantum * 75;  // 20 blocks.
  const std::vector<float> input = NoiseBursts(frames);
  std::vector<std::vector<float>> out = Render({input, input}, 75, [](AudioProcessorNode& node) {
    node.GetHandler().SetNoiseSuppressionLevel(AudioProcessorHandler::kHigh);
    node.GetHandler().SetAgcEnabled(false);
  });
  NoiseSuppressor reference;
  std::vector<float> expected(frames);
  for (size_t at = 0; at + kBlock <= frames; at += kBlock) {
    reference.SetSuppressionStrength(0.95f);
    reference.ProcessFrame(expected.data() + at, input.data() + at);
  }
  // From quantum 7 on the output never runs short.
  for (size_t t = 7 * kQuantum; t < frames; ++t) {
    ASSERT_FLOAT_EQ(out[0][t], expected[t - kFifoDelay]) << t;
    ASSERT_FLOAT_EQ(out[1][t], expected[t - kFifoDelay]) << t;
  }
}

TEST_F(AudioProcessorNodeTest, AMonoInputAfterAStereoOneRebuildsForOneChannel) {
  std::vector<float> input = WhiteNoise(kQuantum * 12, 0.5f, 17);
  std::unique_ptr<AudioProcessorNode> node = render_.context().createAudioProcessorNode();
  node->Handler().setBypass(true);
  std::unique_ptr<SampleFeedNode> stereo = SampleFeedNode::Create(render_.context(), {input, input});
  stereo->connect(node.get());
  render_.Pull(*node);
  for (int q = 0; q < 12; ++q) {
    render_.RenderQuantum();
  }
  EXPECT_EQ(node->Handler().Output(0).NumberOfChannels(), 2u);
  stereo->disconnect();
  std::unique_ptr<SampleFeedNode> mono = SampleFeedNode::Create(render_.context(), {input});
  mono->connect(node.get());
  std::vector<float> out;
  for (int q = 0; q < 12; ++q) {
    render_.RenderQuantum();
    const AudioBus& bus = *node->Handler().Output(0).Bus();
    EXPECT_EQ(bus.NumberOfChannels(), 1u);
    out.insert(out.end(), bus.Channel(0)->Data(), bus.Channel(0)->Data() + kQuantum);
  }
  // Nothing of the stereo audio survives: the timeline starts afresh.
  EXPECT_EQ(Power(out.data(), 3 * kQuantum), 0.0);
  for (size_t i = 0; i < 3 * kQuantum; ++i) {
    ASSERT_EQ(out[3 * kQuantum + i], input[i]) << i;
  }
}

class AudioProcessorNodeAt44100Test : public AudioProcessorNodeTest {
 protected:
  AudioProcessorNodeAt44100Test() : AudioProcessorNodeTest(44100) {}
};

TEST_F(AudioProcessorNodeAt44100Test, PassesItsInputThroughUnchanged) {
  const std::vector<float> left = WhiteNoise(kQuantum * 10, 0.5f, 19);
  const std::vector<float> right = WhiteNoise(kQuantum * 10, 0.5f, 23);
  std::vector<std::vector<float>> out = Render({left, right}, 10);
  EXPECT_EQ(out[0], left);
  EXPECT_EQ(out[1], right);
  std::unique_ptr<AudioProcessorNode> node = render_.context().createAudioProcessorNode();
  EXPECT_EQ(node->Handler().LatencyTime(), 0.0);
}

// ---------------------------------------------------------------------------
// Speech in noise.

// Synthesises `text` with espeak-ng and returns it at 48 kHz in −1..1.
std::vector<float> Speech(const std::string& text) {
  const std::string command = "espeak-ng --stdout -s 150 \"" + text + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    return {};
  }
  std::vector<unsigned char> bytes;
  unsigned char buffer[4096];
  size_t read;
  while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
  if (pclose(pipe) != 0 || bytes.size() <= 44) {
    return {};
  }
  uint32_t rate;
  std::memcpy(&rate, bytes.data() + 24, sizeof(rate));
  std::vector<float> source((bytes.size() - 44) / 2);
  for (size_t i = 0; i < source.size(); ++i) {
    int16_t sample;
    std::memcpy(&sample, bytes.data() + 44 + 2 * i, sizeof(sample));
    source[i] = sample / 32768.0f;
  }
  // Linear interpolation is enough for a level measurement.
  const double step = static_cast<double>(rate) / 48000.0;
  std::vector<float> speech(static_cast<size_t>((source.size() - 1) / step));
  for (size_t i = 0; i < speech.size(); ++i) {
    const double at = i * step;
    const size_t k = static_cast<size_t>(at);
    const float frac = static_cast<float>(at - k);
    speech[i] = source[k] * (1 - frac) + source[k + 1] * frac;
  }
  return speech;
}

TEST_F(AudioProcessorNodeTest, SpeechInNoiseComesOutWithAHigherSignalToNoiseRatio) {
  std::vector<float> speech = Speech("Good evening and welcome to the show. Tonight we talk about live video.");
  ASSERT_GT(speech.size(), 48000u) << "espeak-ng produced no speech";
  // Half a second of noise first, so the suppressor has learnt it before the
  // first word.
  speech.insert(speech.begin(), 24000, 0.0f);
  const size_t quanta = speech.size() / kQuantum;
  speech.resize(quanta * kQuantum);
  const std::vector<float> noise = WhiteNoise(speech.size(), 0.05f, 29);
  std::vector<float> mixed(speech.size());
  for (size_t i = 0; i < speech.size(); ++i) {
    mixed[i] = speech[i] + noise[i];
  }
  std::vector<std::vector<float>> out = Render({mixed}, quanta, [](AudioProcessorNode& node) {
    node.GetHandler().SetNoiseSuppressionLevel(AudioProcessorHandler::kVeryHigh);
    node.GetHandler().SetAgcEnabled(false);
  });

  // Classify 10 ms stretches of the clean speech as voiced or pauses; the
  // ratio of the mean power in voiced stretches to that in pauses is the
  // signal-to-noise ratio. The output is compared at its delay.
  const size_t delay = kFifoDelay + NoiseSuppressor::kLatencyFrames;
  const double speech_power = Power(speech.data(), speech.size());
  auto snr_db = [&](const std::vector<float>& signal, size_t offset) {
    double voiced = 0, pauses = 0;
    size_t voiced_count = 0, pause_count = 0;
    for (size_t at = 24000; at + kBlock + delay <= speech.size(); at += kBlock) {
      const double clean = Power(speech.data() + at, kBlock);
      const double level = Power(signal.data() + at + offset, kBlock);
      if (clean > 0.3 * speech_power) {
        voiced += level;
        ++voiced_count;
      } else if (clean < 1e-7) {
        pauses += level;
        ++pause_count;
      }
    }
    EXPECT_GT(voiced_count, 20u);
    EXPECT_GT(pause_count, 5u);
    return 10 * std::log10((voiced / voiced_count) / (pauses / pause_count));
  };
  const double before = snr_db(mixed, 0);
  const double after = snr_db(out[0], delay);
  RecordProperty("snr_before_db", std::to_string(before));
  RecordProperty("snr_after_db", std::to_string(after));
  EXPECT_GT(after, before + 6) << "before " << before << " dB, after " << after << " dB";
}

TEST_F(AudioProcessorNodeTest, TheGainControlLiftsQuietSpeechAndCanBeSwitchedOff) {
  std::vector<float> speech = Speech("Testing the level of a quiet voice.");
  ASSERT_GT(speech.size(), 48000u) << "espeak-ng produced no speech";
  const size_t quanta = speech.size() / kQuantum;
  speech.resize(quanta * kQuantum);
  for (float& sample : speech) {
    sample *= 0.05f;  // About 26 dB below what espeak-ng writes.
  }
  auto render_power = [&](bool agc) {
    std::vector<std::vector<float>> out = Render({speech}, quanta, [agc](AudioProcessorNode& node) {
      node.GetHandler().SetNoiseSuppressionLevel(AudioProcessorHandler::kVeryHigh);
      node.GetHandler().SetAgcEnabled(agc);
    });
    return Power(out[0].data(), out[0].size());
  };
  const double levelled = render_power(true);
  const double plain = render_power(false);
  ASSERT_GT(plain, 0.0);
  // It starts at 15 dB and rises from there while the voice stays quiet.
  EXPECT_GT(10 * std::log10(levelled / plain), 14.0);
}

TEST(AudioProcessorNodeThreadTest, SettingsChangeWhileTheRenderThreadProcesses) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<AudioContext> context = testing::CreateSilentAudioContext();
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto node = context->createAudioProcessorNode();
  auto sink = RecordingNode::Create(*context);
  source->connect(node.get());
  node->connect(sink.get());
  sink->connect(context->destination());
  base::WaitableEvent done;
  sink->recording_handler().set_hook([&done](uint64_t quantum) {
    if (quantum == 300) {
      done.Signal();
    }
  });
  context->Initialize();
  AudioProcessorHandler& handler = node->GetHandler();
  for (int i = 0; !done.IsSignaled(); ++i) {
    handler.SetNoiseSuppressionLevel(static_cast<AudioProcessorHandler::NoiseSuppressionLevel>(i % 5));
    handler.SetAgcEnabled(i % 3 != 0);
    node->Handler().setBypass(i % 7 == 0);
  }
  context->Uninitialize();
  handler.SetNoiseSuppressionLevel(AudioProcessorHandler::kHigh);
  EXPECT_EQ(handler.GetNoiseSuppressionLevel(), AudioProcessorHandler::kHigh);
  // The render thread kept rendering through the churn (a quantum may be
  // skipped when it finds the graph lock taken by a setter's wiring).
  const std::vector<uint64_t> frames = sink->recording_handler().processed_frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_GE(frames.back(), 300u * kQuantum);
}

}  // namespace
}  // namespace blink
