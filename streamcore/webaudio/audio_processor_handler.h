// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_HANDLER_H_

// The render side of the mixer's "Voice Clarity" effect: removes background
// noise from every channel and then, while the gain control is on, levels the
// voice. Both work on blocks of 480 frames (10 ms) while the graph renders
// quanta of 128, so an input and an output FIFO decouple the two; the FIFO
// path delays the audio by 512 frames and the suppressor adds its own
// latency. Processes only at 48000 Hz; at any other rate it passes its input
// through unchanged. A channel count change drops what the FIFOs hold and
// restarts the suppressors.
// Threading: the setters and getters may run on any thread (settings lock);
// Process and CheckNumberOfChannelsForInput run on the render thread, which
// alone touches the FIFOs, buses and suppressors. A change reaches the audio
// at the next block; switching the gain control back on restarts it from its
// initial gain.
// Ownership: owns its FIFOs, buses, suppressors and gain control.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/platform/audio/adaptive_digital_gain.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/noise_suppressor.h"

namespace blink {

class AudioProcessorHandler final : public AudioHandler {
 public:
  enum NoiseSuppressionLevel : int { kLow = 0, kModerate = 1, kHigh = 2, kVeryHigh = 3 };

  static constexpr unsigned kFixedFrameSize = 480;
  static constexpr unsigned kFifoLength = 960;

  // A ring of planar audio that never blocks: a push into a full ring drops
  // the oldest frames, a pull beyond what it holds fills with zeros. Both are
  // counted and traced. Render thread only.
  class ProcessingFIFO {
   public:
    ProcessingFIFO(unsigned length, unsigned number_of_channels, const char* name);
    // Returns the number of oldest frames lost to make room (0 normally).
    unsigned PushFIFO(const AudioBus& input_bus);
    // Returns the requested frames beyond those available, zero-filled.
    unsigned PullFIFO(AudioBus& output_bus, unsigned frames_requested);

    unsigned frames_available() const { return frames_available_; }
    uint32_t overflow_count() const { return overflow_count_; }
    uint32_t underflow_count() const { return underflow_count_; }

   private:
    uint32_t overflow_count_ = 0;
    uint32_t underflow_count_ = 0;
    const char* const name_;
    const unsigned fifo_length_;
    unsigned frames_available_ = 0;
    size_t index_read_ = 0;
    size_t index_write_ = 0;
    scoped_refptr<AudioBus> fifo_bus_;
  };

  static scoped_refptr<AudioProcessorHandler> Create(AudioNode& node);
  ~AudioProcessorHandler() override;

  // Levels outside 0..3 are clamped.
  void SetNoiseSuppressionLevel(NoiseSuppressionLevel level);
  NoiseSuppressionLevel GetNoiseSuppressionLevel() const;
  float suppression_strength() const;
  void SetAgcEnabled(bool enabled);
  bool GetAgcEnabled() const;

  void Process(uint32_t frames_to_process) override;
  void ProcessOnlyAudioParams(uint32_t) override {}
  void CheckNumberOfChannelsForInput(AudioNodeInput* input) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override;

 private:
  explicit AudioProcessorHandler(AudioNode& node);
  void ProcessBlock();
  void ResetBuffers(unsigned number_of_channels);
  void ResetSuppressors(unsigned number_of_channels);
  void ResetGainControl();

  mutable base::Lock settings_lock_;
  bool agc_enabled_ = true;                  // Guarded by settings_lock_.
  bool agc_config_changed_ = false;          // Guarded by settings_lock_.
  NoiseSuppressionLevel level_ = kModerate;  // Guarded by settings_lock_.
  float strength_ = 0.85f;                   // Guarded by settings_lock_.

  std::unique_ptr<AdaptiveDigitalGain> gain_control_;
  std::unique_ptr<ProcessingFIFO> input_fifo_;
  std::unique_ptr<ProcessingFIFO> output_fifo_;
  scoped_refptr<AudioBus> block_input_bus_;
  scoped_refptr<AudioBus> block_output_bus_;
  scoped_refptr<AudioBus> dry_delay_bus_;
  std::vector<std::unique_ptr<NoiseSuppressor>> suppressors_;
  bool dry_delay_primed_ = false;
  bool unsupported_rate_reported_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_HANDLER_H_
