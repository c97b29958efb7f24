// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_HANDLER_H_

// A tap: hands one copy of every quantum onwards, gaps never (it processes
// even while its input is silent). Observer mode (no pipe): each quantum is
// copied into a new stereo media::AudioBus shared by every observer, each
// told on the sequence it subscribed on. Capture-pipe mode: each quantum is
// written with its capture time into the speech-to-text pipe while the gate
// is open; time advances only while it is open.
//
// Threading: created and subscribed to on the main thread; Process on the
// render thread. Ownership: reference counted; owns its capturable sink's
// reference, the pipe's and the gate's.

#include <memory>
#include <optional>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/observer_list_thread_safe.h"
#include "streamcore/webaudio/audio_basic_inspector_handler.h"

namespace streamcore {
class SttAudioPipe;
class SttCaptureGate;
}  // namespace streamcore

namespace blink {

class AudioInterceptorHandler final : public AudioBasicInspectorHandler {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) = 0;
  };

  static scoped_refptr<AudioInterceptorHandler> Create(AudioNode& node,
                                                       scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                       scoped_refptr<streamcore::SttCaptureGate> gate);

  void Process(uint32_t frames_to_process) override;
  void CheckNumberOfChannelsForInput(AudioNodeInput* input) override;
  bool RequiresTailProcessing() const override { return false; }
  bool PropagatesSilence() const override { return false; }
  void UpdatePullStatusIfNeeded() override;

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);
  scoped_refptr<streamcore::CapturebleAudioSink> GetAudioSink();

 private:
  class CapturebleAudioSinkImpl;

  AudioInterceptorHandler(AudioNode& node,
                          scoped_refptr<streamcore::SttAudioPipe> pipe,
                          scoped_refptr<streamcore::SttCaptureGate> gate);
  ~AudioInterceptorHandler() override;

  scoped_refptr<streamcore::ObserverListThreadSafe<Observer>> observers_;
  scoped_refptr<CapturebleAudioSinkImpl> audio_sink_;
  scoped_refptr<streamcore::SttAudioPipe> realtime_capture_pipe_;
  scoped_refptr<streamcore::SttCaptureGate> realtime_capture_gate_;
  std::optional<base::TimeTicks> capture_start_time_;
  uint64_t frames_captured_ = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INTERCEPTOR_HANDLER_H_
