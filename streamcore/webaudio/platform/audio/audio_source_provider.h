// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_SOURCE_PROVIDER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_SOURCE_PROVIDER_H_

// Pull interface of a sample source: fills the given bus with the next
// `frames_to_process` frames.

namespace blink {

class AudioBus;
class AudioSourceProviderClient;

class AudioSourceProvider {
 public:
  virtual void ProvideInput(AudioBus* bus, int frames_to_process) = 0;
  virtual void SetClient(AudioSourceProviderClient*) {}
  virtual ~AudioSourceProvider() = default;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_SOURCE_PROVIDER_H_
