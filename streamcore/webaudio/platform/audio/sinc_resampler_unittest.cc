// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/sinc_resampler.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_source_provider.h"

namespace blink {
namespace {

std::vector<float> Sine(double frequency, double rate, int frames) {
  std::vector<float> out(frames);
  for (int i = 0; i < frames; ++i) {
    out[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * i / rate));
  }
  return out;
}

TEST(SincResamplerTest, OutputFrameCountsTruncate) {
  struct Case {
    double source_rate;
    double dest_rate;
    int source_frames;
    size_t expected;
  };
  const Case cases[] = {{44100, 48000, 44100, 48000}, {48000, 44100, 48000, 44099}, {48000, 48000, 1000, 1000}};
  for (const Case& c : cases) {
    scoped_refptr<AudioBus> bus = AudioBus::Create(1, c.source_frames);
    bus->Channel(0)->MutableData()[0] = 1.0f;
    bus->SetSampleRate(c.source_rate);
    scoped_refptr<AudioBus> out = AudioBus::CreateBySampleRateConverting(bus.get(), false, c.dest_rate);
    EXPECT_EQ(out->length(), c.expected) << c.source_rate << " -> " << c.dest_rate;
  }
}

TEST(SincResamplerTest, UnitRatioAddsNoDelay) {
  std::vector<float> source = Sine(1000, 48000, 2048);
  std::vector<float> dest(2048);
  SincResampler resampler(1.0);
  resampler.Process(source.data(), dest.data(), 2048);
  // The kernel is not an ideal sinc (0.9 cut-off), so amplitude differs a
  // little, but the phase is aligned.
  for (int i = 100; i < 1900; ++i) {
    EXPECT_NEAR(dest[i], source[i], 0.02) << i;
  }
}

TEST(SincResamplerTest, RoundTripOfASineThroughAnotherRate) {
  const int frames = 48000;
  std::vector<float> source = Sine(1000, 48000, frames);
  std::vector<float> down(frames * 44100 / 48000);
  std::vector<float> back(frames);
  SincResampler to_44k(48000.0 / 44100.0);
  to_44k.Process(source.data(), down.data(), frames);
  std::vector<float> expected_down = Sine(1000, 44100, down.size());
  for (size_t i = 200; i + 200 < down.size(); ++i) {
    ASSERT_NEAR(down[i], expected_down[i], 0.02) << i;
  }
  SincResampler to_48k(44100.0 / 48000.0);
  to_48k.Process(down.data(), back.data(), down.size());
  for (int i = 400; i < frames - 400; ++i) {
    ASSERT_NEAR(back[i], source[i], 0.03) << i;
  }
}

// Serves a stream to the resampler from a vector, in whatever sizes it asks.
class VectorProvider : public AudioSourceProvider {
 public:
  explicit VectorProvider(const std::vector<float>& data) : data_(data) {}
  void ProvideInput(AudioBus* bus, int frames) override {
    float* d = bus->Channel(0)->MutableData();
    for (int i = 0; i < frames; ++i) {
      d[i] = position_ < data_.size() ? data_[position_] : 0.0f;
      ++position_;
    }
  }

 private:
  const std::vector<float>& data_;
  size_t position_ = 0;
};

TEST(SincResamplerTest, PiecesGiveTheSameSamplesAsOnePiece) {
  std::vector<float> source = Sine(440, 44100, 8192);
  const unsigned total = 6000;
  std::vector<float> whole(total);
  {
    VectorProvider provider(source);
    SincResampler resampler(44100.0 / 48000.0);
    resampler.Process(&provider, whole.data(), total);
  }
  for (unsigned piece : {1u, 128u, 512u}) {
    VectorProvider provider(source);
    SincResampler resampler(44100.0 / 48000.0);
    std::vector<float> pieces(total);
    for (unsigned done = 0; done < total; done += piece) {
      resampler.Process(&provider, pieces.data() + done, std::min(piece, total - done));
    }
    EXPECT_EQ(pieces, whole) << "pieces of " << piece;
  }
}

TEST(SincResamplerTest, EndOfSourceDecaysToSilence) {
  // The source ends after 100 frames: the resampler pads it with zeros (an
  // AddressSanitizer build would catch any read past it), so the last
  // outputs fall towards silence.
  std::vector<float> source(100, 0.5f);
  std::vector<float> dest(100);
  SincResampler resampler(1.0);
  resampler.Process(source.data(), dest.data(), 100);
  EXPECT_NEAR(dest[50], 0.5f, 0.01);
  // The last frame has only half its kernel over samples.
  EXPECT_LT(dest[99], 0.49f);
  EXPECT_GT(dest[99], 0.4f);

  // A stream that ends (zeros after it) rings out to exact silence once the
  // kernel has passed the end.
  std::vector<float> stream(100, 0.5f);
  VectorProvider provider(stream);
  SincResampler streaming(1.0);
  std::vector<float> out(200);
  streaming.Process(&provider, out.data(), 200);
  EXPECT_NE(out[110], 0.0f);
  EXPECT_EQ(out[150], 0.0f);
  EXPECT_EQ(out[199], 0.0f);
}

}  // namespace
}  // namespace blink
