// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_HANDLER_H_

// Passes its stereo input through and, once per quantum, publishes the
// channels' levels (streamcore::AudioLevelAnalyzer) with a time stamp, and
// raises a maximum peak the meters may reset. Processed even with silent
// input, so the meters fall. Until the destination runs it knows no sample
// rate: it stays uninitialised (outputs silence, publishes nothing) and is
// initialised by the destination's first start.
// Threading: built and read on the main thread; processed on the render
// thread. The record is one atomic store per quantum; readers never see a
// torn record. A reset racing an update may be overwritten by it.
// Ownership: owns its analyzer; registers with the realtime destination,
// which must outlive it (the context owns both).

#include <atomic>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/audio_level_analyzer.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/realtime_audio_destination_handler.h"

namespace blink {

class LevelAnalyzerHandler final : public AudioHandler, public RealtimeAudioDestinationHandler::Observer {
 public:
  static scoped_refptr<LevelAnalyzerHandler> Create(AudioNode& node);

  void Initialize() override;
  void PullInputs(uint32_t frames_to_process) override;
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  bool PropagatesSilence() const override { return false; }

  // RealtimeAudioDestinationHandler::Observer:
  void OnStarted() override;

  streamcore::LoudnessInfo current_loudness_info() const { return loudness_info_.load(); }
  double max_peak() const { return max_peak_.load(std::memory_order_relaxed); }
  void ResetMaxPeak() { max_peak_.store(streamcore::AudioLevelAnalyzer::kFloorDb, std::memory_order_relaxed); }

 private:
  explicit LevelAnalyzerHandler(AudioNode& node);
  ~LevelAnalyzerHandler() override;

  RealtimeAudioDestinationHandler* observed_destination_ = nullptr;
  std::atomic<streamcore::LoudnessInfo> loudness_info_;
  std::atomic<double> max_peak_{streamcore::AudioLevelAnalyzer::kFloorDb};
  std::unique_ptr<streamcore::AudioLevelAnalyzer> analyzer_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_HANDLER_H_
