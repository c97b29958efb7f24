// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_WEB_AUDIO_DEVICE_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_WEB_AUDIO_DEVICE_H_

// The render device a destination drives: it asks for audio at its own pace.

namespace blink {

class WebAudioDevice {
 public:
  virtual ~WebAudioDevice() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual double SampleRate() = 0;
  virtual int FramesPerBuffer() = 0;
  virtual int MaxChannelCount() = 0;
  virtual void SetDetectSilence(bool detect_silence) = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_WEB_AUDIO_DEVICE_H_
