// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_OUTPUT_DEVICE_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_OUTPUT_DEVICE_H_

// A loudspeaker stream of the in-process audio service as a render device:
// the stream calls the render callback from its own real-time thread while
// playing. Stop() and Pause() both pause the stream; it closes when the
// device is destroyed.
// Threading: main thread; the callback runs on the stream's thread.
// Ownership: borrows the render callback, which must outlive the device.

#include <memory>
#include <string>

#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"
#include "streamcore/webaudio/platform/audio/web_audio_device.h"

namespace audio {
class OutputDevice;
}

namespace blink {

class AudioOutputDevice : public WebAudioDevice {
 public:
  // Null when the stream cannot be opened.
  static std::unique_ptr<AudioOutputDevice> Create(const std::string& device_id,
                                                   const media::AudioParameters& params,
                                                   media::AudioRendererSink::RenderCallback* callback);
  ~AudioOutputDevice() override;

  void Start() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  double SampleRate() override { return params_.sample_rate(); }
  int FramesPerBuffer() override { return params_.frames_per_buffer(); }
  int MaxChannelCount() override { return params_.channels(); }
  void SetDetectSilence(bool) override {}

 private:
  AudioOutputDevice(std::unique_ptr<audio::OutputDevice> device, const media::AudioParameters& params);

  const media::AudioParameters params_;
  std::unique_ptr<audio::OutputDevice> output_device_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_OUTPUT_DEVICE_H_
