// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_bus.h"

#include <cmath>
#include <cstring>

#include "streamcore/webaudio/platform/audio/sinc_resampler.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace blink {

namespace {
// √½ in single precision, as the down-mixing rules use it.
constexpr float kSqrtHalf = 0.70710677f;
}  // namespace

void* AudioBus::operator new(size_t size) {
  return WTF::Partitions::FastMalloc(size, "blink::AudioBus");
}

void AudioBus::operator delete(void* ptr) {
  WTF::Partitions::FastFree(ptr);
}

AudioBus::AudioBus(unsigned number_of_channels, uint32_t length, bool allocate) : length_(length) {
  channels_.reserve(number_of_channels);
  for (unsigned i = 0; i < number_of_channels; ++i) {
    if (allocate) {
      channels_.emplace_back(length);
    } else {
      channels_.emplace_back(nullptr, length);
    }
  }
}

// static
scoped_refptr<AudioBus> AudioBus::Create(unsigned number_of_channels, uint32_t length, bool allocate) {
  if (number_of_channels > kMaxNumberOfChannels) {
    return nullptr;
  }
  return base::WrapRefCounted(new AudioBus(number_of_channels, length, allocate));
}

void AudioBus::SetChannelMemory(unsigned channel_index, float* storage, uint32_t length) {
  if (channel_index >= channels_.size()) {
    return;
  }
  channels_[channel_index].Set(storage, length);
  length_ = length;
}

void AudioBus::ResizeSmaller(uint32_t new_length) {
  CHECK(new_length <= length_) << "new_length <= length_";
  length_ = new_length;
  for (AudioChannel& channel : channels_) {
    channel.ResizeSmaller(new_length);
  }
}

void AudioBus::Zero() {
  for (AudioChannel& channel : channels_) {
    channel.Zero();
  }
}

AudioChannel* AudioBus::ChannelByType(unsigned type) {
  return const_cast<AudioChannel*>(static_cast<const AudioBus*>(this)->ChannelByType(type));
}

const AudioChannel* AudioBus::ChannelByType(unsigned type) const {
  CHECK(layout_ == kLayoutCanonical);
  switch (NumberOfChannels()) {
    case 1:
      return (type == kChannelLeft || type == kChannelMono) ? Channel(0) : nullptr;
    case 2:
      return type <= kChannelRight ? Channel(type) : nullptr;
    case 4:
      switch (type) {
        case kChannelLeft:
          return Channel(0);
        case kChannelRight:
          return Channel(1);
        case kChannelSurroundLeft:
          return Channel(2);
        case kChannelSurroundRight:
          return Channel(3);
      }
      return nullptr;
    case 5:
      switch (type) {
        case kChannelLeft:
          return Channel(0);
        case kChannelRight:
          return Channel(1);
        case kChannelCenter:
          return Channel(2);
        case kChannelSurroundLeft:
          return Channel(3);
        case kChannelSurroundRight:
          return Channel(4);
      }
      return nullptr;
    case 6:
      return type <= kChannelSurroundRight ? Channel(type) : nullptr;
  }
  CHECK(false) << "ChannelByType on a bus without speaker positions";
  return nullptr;
}

bool AudioBus::TopologyMatches(const AudioBus& bus) const {
  return NumberOfChannels() == bus.NumberOfChannels() && bus.length() >= length();
}

// static
scoped_refptr<AudioBus> AudioBus::CreateBufferFromRange(const AudioBus* source, unsigned start_frame,
                                                        unsigned end_frame) {
  if (!source || start_frame >= end_frame || end_frame > source->length()) {
    return nullptr;
  }
  const unsigned channels = source->NumberOfChannels();
  scoped_refptr<AudioBus> bus = Create(channels, end_frame - start_frame);
  bus->SetSampleRate(source->SampleRate());
  for (unsigned i = 0; i < channels; ++i) {
    bus->Channel(i)->CopyFromRange(source->Channel(i), start_frame, end_frame);
  }
  return bus;
}

float AudioBus::MaxAbsValue() const {
  float max = 0.0f;
  for (const AudioChannel& channel : channels_) {
    max = std::max(max, channel.MaxAbsValue());
  }
  return max;
}

void AudioBus::Normalize() {
  const float max = MaxAbsValue();
  if (max) {
    Scale(1.0f / max);
  }
}

void AudioBus::Scale(float scale) {
  for (AudioChannel& channel : channels_) {
    channel.Scale(scale);
  }
}

void AudioBus::CopyFrom(const AudioBus& source, ChannelInterpretation interpretation) {
  if (&source == this) {
    return;
  }
  Zero();
  SumFrom(source, interpretation);
}

void AudioBus::SumFrom(const AudioBus& source, ChannelInterpretation interpretation) {
  if (&source == this) {
    return;
  }
  const unsigned n_source = source.NumberOfChannels();
  const unsigned n_dest = NumberOfChannels();
  if (n_source == n_dest) {
    for (unsigned i = 0; i < n_source; ++i) {
      Channel(i)->SumFrom(source.Channel(i));
    }
    return;
  }
  if (interpretation == kDiscrete) {
    DiscreteSumFrom(source);
  } else if (n_source < n_dest) {
    SumFromByUpMixing(source);
  } else {
    SumFromByDownMixing(source);
  }
}

void AudioBus::SumFromByUpMixing(const AudioBus& source) {
  const unsigned n_source = source.NumberOfChannels();
  const unsigned n_dest = NumberOfChannels();
  if (n_source == 1 && (n_dest == 2 || n_dest == 4)) {
    const AudioChannel* mono = source.Channel(0);
    ChannelByType(kChannelLeft)->SumFrom(mono);
    ChannelByType(kChannelRight)->SumFrom(mono);
  } else if (n_source == 1 && n_dest == 6) {
    ChannelByType(kChannelCenter)->SumFrom(source.Channel(0));
  } else if (n_source == 2 && (n_dest == 4 || n_dest == 6)) {
    ChannelByType(kChannelLeft)->SumFrom(source.ChannelByType(kChannelLeft));
    ChannelByType(kChannelRight)->SumFrom(source.ChannelByType(kChannelRight));
  } else if (n_source == 4 && n_dest == 6) {
    for (unsigned type : {kChannelLeft, kChannelRight, kChannelSurroundLeft, kChannelSurroundRight}) {
      ChannelByType(type)->SumFrom(source.ChannelByType(type));
    }
  } else {
    DiscreteSumFrom(source);
  }
}

namespace {

// dest += scale × source over n frames; a scale of exactly 1 is a plain add.
void AddScaled(const AudioChannel* source, float scale, float* dest, unsigned n) {
  if (scale == 1.0f) {
    vector_math::Vadd(source->Data(), 1, dest, 1, dest, 1, n);
  } else {
    vector_math::Vsma(source->Data(), 1, scale, dest, 1, n);
  }
}

}  // namespace

void AudioBus::SumFromByDownMixing(const AudioBus& source) {
  const unsigned n_source = source.NumberOfChannels();
  const unsigned n_dest = NumberOfChannels();
  const unsigned n = length();
  auto src = [&source](unsigned type) { return source.ChannelByType(type); };

  if (n_source == 2 && n_dest == 1) {
    float* m = ChannelByType(kChannelLeft)->MutableData();
    AddScaled(src(kChannelLeft), 0.5f, m, n);
    AddScaled(src(kChannelRight), 0.5f, m, n);
  } else if (n_source == 4 && n_dest == 1) {
    float* m = ChannelByType(kChannelLeft)->MutableData();
    for (unsigned type : {kChannelLeft, kChannelRight, kChannelSurroundLeft, kChannelSurroundRight}) {
      AddScaled(src(type), 0.25f, m, n);
    }
  } else if (n_source == 6 && n_dest == 1) {
    float* m = ChannelByType(kChannelLeft)->MutableData();
    AddScaled(src(kChannelLeft), kSqrtHalf, m, n);
    AddScaled(src(kChannelRight), kSqrtHalf, m, n);
    AddScaled(src(kChannelCenter), 1.0f, m, n);
    AddScaled(src(kChannelSurroundLeft), 0.5f, m, n);
    AddScaled(src(kChannelSurroundRight), 0.5f, m, n);
  } else if (n_source == 4 && n_dest == 2) {
    float* l = ChannelByType(kChannelLeft)->MutableData();
    float* r = ChannelByType(kChannelRight)->MutableData();
    AddScaled(src(kChannelLeft), 0.5f, l, n);
    AddScaled(src(kChannelSurroundLeft), 0.5f, l, n);
    AddScaled(src(kChannelRight), 0.5f, r, n);
    AddScaled(src(kChannelSurroundRight), 0.5f, r, n);
  } else if (n_source == 6 && n_dest == 2) {
    float* l = ChannelByType(kChannelLeft)->MutableData();
    float* r = ChannelByType(kChannelRight)->MutableData();
    AddScaled(src(kChannelLeft), 1.0f, l, n);
    AddScaled(src(kChannelCenter), kSqrtHalf, l, n);
    AddScaled(src(kChannelSurroundLeft), kSqrtHalf, l, n);
    AddScaled(src(kChannelRight), 1.0f, r, n);
    AddScaled(src(kChannelCenter), kSqrtHalf, r, n);
    AddScaled(src(kChannelSurroundRight), kSqrtHalf, r, n);
  } else if (n_source == 6 && n_dest == 4) {
    float* l = ChannelByType(kChannelLeft)->MutableData();
    float* r = ChannelByType(kChannelRight)->MutableData();
    AddScaled(src(kChannelLeft), 1.0f, l, n);
    AddScaled(src(kChannelCenter), kSqrtHalf, l, n);
    AddScaled(src(kChannelRight), 1.0f, r, n);
    AddScaled(src(kChannelCenter), kSqrtHalf, r, n);
    ChannelByType(kChannelSurroundLeft)->SumFrom(src(kChannelSurroundLeft));
    ChannelByType(kChannelSurroundRight)->SumFrom(src(kChannelSurroundRight));
  } else {
    DiscreteSumFrom(source);
  }
}

void AudioBus::DiscreteSumFrom(const AudioBus& source) {
  const unsigned n = std::min(NumberOfChannels(), source.NumberOfChannels());
  for (unsigned i = 0; i < n; ++i) {
    Channel(i)->SumFrom(source.Channel(i));
  }
}

void AudioBus::CopyWithGainFrom(const AudioBus& source, float gain) {
  CHECK(TopologyMatches(source)) << "TopologyMatches(source)";
  if (source.IsSilent()) {
    Zero();
    return;
  }
  if (&source == this && gain == 1.0f) {
    return;
  }
  const unsigned n = length();
  for (unsigned i = 0; i < NumberOfChannels(); ++i) {
    const float* s = source.Channel(i)->Data();
    float* d = Channel(i)->MutableData();
    if (gain == 1.0f) {
      if (s != d) {
        std::memcpy(d, s, sizeof(float) * n);
      }
    } else if (gain == 0.0f) {
      std::memset(d, 0, sizeof(float) * n);
    } else {
      vector_math::Vsmul(s, 1, gain, d, 1, n);
    }
  }
}

void AudioBus::CopyWithSampleAccurateGainValuesFrom(const AudioBus& source, const float* gain_values,
                                                    unsigned number_of_gain_values) {
  CHECK(source.NumberOfChannels() == 1 || TopologyMatches(source))
      << "source.NumberOfChannels() == 1 || TopologyMatches(source)";
  CHECK(gain_values) << "gain_values";
  CHECK(number_of_gain_values <= source.length()) << "number_of_gain_values <= source.length()";
  if (number_of_gain_values == source.length() && number_of_gain_values == length() && source.IsSilent()) {
    Zero();
    return;
  }
  const bool same_count = source.NumberOfChannels() == NumberOfChannels();
  for (unsigned c = 0; c < NumberOfChannels(); ++c) {
    const AudioChannel* s = same_count ? source.Channel(c) : source.Channel(0);
    vector_math::Vmul(s->Data(), 1, gain_values, 1, Channel(c)->MutableData(), 1, number_of_gain_values);
  }
}

bool AudioBus::IsSilent() const {
  for (const AudioChannel& channel : channels_) {
    if (!channel.IsSilent()) {
      return false;
    }
  }
  return true;
}

void AudioBus::ClearSilentFlag() {
  for (AudioChannel& channel : channels_) {
    channel.ClearSilentFlag();
  }
}

// static
scoped_refptr<AudioBus> AudioBus::CreateByMixingToMono(const AudioBus* source) {
  if (source->IsSilent()) {
    return Create(1, source->length());
  }
  switch (source->NumberOfChannels()) {
    case 1:
      return CreateBufferFromRange(source, 0, source->length());
    case 2: {
      const unsigned n = source->length();
      scoped_refptr<AudioBus> mono = Create(1, n);
      const float* l = source->Channel(0)->Data();
      const float* r = source->Channel(1)->Data();
      float* m = mono->Channel(0)->MutableData();
      for (unsigned i = 0; i < n; ++i) {
        m[i] = (l[i] + r[i]) * 0.5f;
      }
      mono->ClearSilentFlag();
      mono->SetSampleRate(source->SampleRate());
      return mono;
    }
  }
  CHECK(false) << "CreateByMixingToMono of more than two channels";
  return nullptr;
}

// static
scoped_refptr<AudioBus> AudioBus::CreateBySampleRateConverting(const AudioBus* source, bool mix_to_mono,
                                                               double new_sample_rate) {
  if (!source || !source->SampleRate()) {
    return nullptr;
  }
  const double ratio = source->SampleRate() / new_sample_rate;
  mix_to_mono = mix_to_mono && source->NumberOfChannels() > 1;
  if (source->SampleRate() == new_sample_rate) {
    return mix_to_mono ? CreateByMixingToMono(source) : CreateBufferFromRange(source, 0, source->length());
  }
  if (source->IsSilent()) {
    scoped_refptr<AudioBus> silent = Create(source->NumberOfChannels(), source->length() / ratio);
    silent->SetSampleRate(new_sample_rate);
    return silent;
  }
  scoped_refptr<const AudioBus> resampler_source(source);
  if (mix_to_mono) {
    resampler_source = CreateByMixingToMono(source);
  }
  const unsigned source_length = resampler_source->length();
  const unsigned channels = resampler_source->NumberOfChannels();
  scoped_refptr<AudioBus> dest = Create(channels, static_cast<uint32_t>(source_length / ratio));
  for (unsigned i = 0; i < channels; ++i) {
    SincResampler resampler(ratio, 32, 32);
    resampler.Process(resampler_source->Channel(i)->Data(), dest->Channel(i)->MutableData(), source_length);
  }
  dest->ClearSilentFlag();
  dest->SetSampleRate(new_sample_rate);
  return dest;
}

// static
scoped_refptr<AudioBus> AudioBus::GetDataResource(int, float) {
  return nullptr;
}

// static
scoped_refptr<AudioBus> AudioBus::CreateBusFromInMemoryAudioFile(const void*, size_t, bool, float) {
  return nullptr;
}

}  // namespace blink
