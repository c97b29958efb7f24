// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_HANDLER_H_

// Plays an audio buffer once, as a grain, or looped between two points, at
// a playback rate with detune (control rate), by linear interpolation; at
// rate 1 on whole frames it copies blocks. No reverse play: negative rates
// hold the position. A rate beyond the loop or play length gives silence.
// Threading: setters and starts on the main thread under the process lock
// (SetBuffer takes the graph lock first); the render thread only tries the
// lock and renders silence when it is busy.
// Ownership: owns the buffer's render-side snapshot; shares the rate and
// detune parameters' handlers.

#include <memory>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_buffer.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/audio_scheduled_source_handler.h"
#include "streamcore/webaudio/shared_audio_buffer.h"

namespace blink {

class AudioBufferSourceHandler final : public AudioScheduledSourceHandler {
 public:
  static scoped_refptr<AudioBufferSourceHandler> Create(AudioNode& node, AudioParamHandler& playback_rate,
                                                        AudioParamHandler& detune);

  // Main thread.
  void SetBuffer(AudioBuffer* buffer);
  void SetLoop(bool loop);
  void SetLoopStart(double loop_start);
  void SetLoopEnd(double loop_end);
  bool loop() const { return is_looping_; }
  double loop_start() const { return loop_start_; }
  double loop_end() const { return loop_end_; }
  using AudioScheduledSourceHandler::Start;
  void Start(double when, double grain_offset);
  void Start(double when, double grain_offset, double grain_duration);

  // Render thread.
  void Process(uint32_t number_of_frames) override;
  void HandleStoppableSourceNode() override;
  bool PropagatesSilence() const override;
  double GetMinPlaybackRate() const { return min_playback_rate_; }

 private:
  AudioBufferSourceHandler(AudioNode& node, AudioParamHandler& playback_rate, AudioParamHandler& detune);

  void StartSource(bool duration_given, double when, double grain_offset, double grain_duration);
  void ClampGrainParameters();
  double ComputePlaybackRate();
  // False when the quantum must be silent.
  bool RenderFromBuffer(AudioBus* bus, unsigned destination_frame_offset, uint32_t number_of_frames,
                        double start_time_offset);
  double BufferDuration() const;

  std::unique_ptr<SharedAudioBuffer> shared_buffer_;
  std::vector<const float*> source_channels_;
  std::vector<float*> destination_channels_;
  scoped_refptr<AudioParamHandler> playback_rate_;
  scoped_refptr<AudioParamHandler> detune_;
  bool is_looping_ = false;
  bool did_set_looping_ = false;
  double loop_start_ = 0;
  double loop_end_ = 0;
  double virtual_read_index_ = 0;
  bool is_grain_ = false;
  double grain_offset_ = 0;
  double grain_duration_ = 0.020;
  bool is_duration_given_ = false;
  double min_playback_rate_ = 1.0;
  bool buffer_has_been_set_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_HANDLER_H_
