// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/sinc_resampler.h"

#include <algorithm>
#include <cstring>

#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_source_provider.h"
#include "base/functional/bind.h"

namespace blink {

namespace {

// Serves a finite buffer to the resampler, zeros after its end.
class BufferSourceProvider final : public AudioSourceProvider {
 public:
  BufferSourceProvider(const float* source, int number_of_source_frames)
      : source_(source), source_frames_available_(number_of_source_frames) {}

  void ProvideInput(AudioBus* bus, int frames_to_process) override {
    if (!bus || !source_) {
      return;
    }
    float* buffer = bus->Channel(0)->MutableData();
    const int frames_to_copy = std::min(source_frames_available_, frames_to_process);
    std::memcpy(buffer, source_, sizeof(float) * frames_to_copy);
    if (frames_to_copy < frames_to_process) {
      std::memset(buffer + frames_to_copy, 0, sizeof(float) * (frames_to_process - frames_to_copy));
    }
    source_frames_available_ -= frames_to_copy;
    source_ += frames_to_copy;
  }

 private:
  const float* source_;
  int source_frames_available_;
};

}  // namespace

namespace {
constexpr unsigned kBlockSize = 512;
}  // namespace

SincResampler::SincResampler(double scale_factor, unsigned kernel_size, unsigned number_of_kernel_offsets)
    : scale_factor_(scale_factor),
      resampler_(scale_factor,
                 kBlockSize,
                 base::BindRepeating(&SincResampler::ConsumeSource, base::Unretained(this)),
                 static_cast<int>(kernel_size),
                 static_cast<int>(number_of_kernel_offsets),
                 media::SincResampler::Priming::kNoDelay) {}

void SincResampler::ConsumeSource(int number_of_source_frames, float* buffer) {
  if (!source_provider_) {
    return;
  }
  // A one-channel bus over the resampler's own input buffer.
  scoped_refptr<AudioBus> bus = AudioBus::Create(1, number_of_source_frames, /*allocate=*/false);
  bus->SetChannelMemory(0, buffer, number_of_source_frames);
  source_provider_->ProvideInput(bus.get(), number_of_source_frames);
}

void SincResampler::Process(const float* source, float* destination, int number_of_source_frames) {
  BufferSourceProvider provider(source, number_of_source_frames);
  unsigned remaining = static_cast<unsigned>(number_of_source_frames / scale_factor_);
  while (remaining) {
    const unsigned chunk = std::min(remaining, kBlockSize);
    Process(&provider, destination, chunk);
    destination += chunk;
    remaining -= chunk;
  }
}

void SincResampler::Process(AudioSourceProvider* source_provider, float* destination, unsigned frames_to_process) {
  CHECK(source_provider);
  source_provider_ = source_provider;
  resampler_.Resample(static_cast<int>(frames_to_process), destination);
  source_provider_ = nullptr;
}

}  // namespace blink
