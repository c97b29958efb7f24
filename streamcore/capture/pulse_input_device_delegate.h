// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_PULSE_INPUT_DEVICE_DELEGATE_H_
#define STREAMCORE_CAPTURE_PULSE_INPUT_DEVICE_DELEGATE_H_

// Captures one system audio device on PulseAudio for an audio input track:
// an input device from its source, an output device from its sink's
// monitor (never a microphone). Stereo float at 48000 Hz in 10 ms blocks.
// Tracks on one device share one capture of it.
//
// Threading: main thread; blocks arrive on the stream's thread.
// Ownership: owns its stream.

#include <memory>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "media/base/audio_parameters.h"
#include "streamcore/capture/audio_input_track.h"

namespace streamcore {

class SharedPulseCapture;

class PulseInputDeviceDelegate : public AudioInputTrack::Delegate {
 public:
  PulseInputDeviceDelegate(std::string unique_id, bool is_input);
  ~PulseInputDeviceDelegate() override;

  std::string TypeName() const override { return "PulseInputDeviceDelegate"; }
  void Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done) override;
  void Close(base::OnceClosure done) override;
  std::optional<media::AudioParameters> GetAudioParams() const override;
  void Start(CapturedAudioReceiver& receiver, base::OnceClosure done) override;
  void Stop(base::OnceClosure done) override;

  const std::string& source_name() const { return source_name_; }

 private:
  const std::string source_name_;
  const media::AudioParameters params_;
  scoped_refptr<SharedPulseCapture> capture_;
  CapturedAudioReceiver* receiver_ = nullptr;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_PULSE_INPUT_DEVICE_DELEGATE_H_
