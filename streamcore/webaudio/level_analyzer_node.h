// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_NODE_H_
#define STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_NODE_H_

// A track's level meter tap: passes audio through and offers the latest
// per-channel levels and the highest peak since the last reset.
// Threading: main thread. Ownership: owned by its creator.

#include <memory>

#include "streamcore/audio_level_analyzer.h"
#include "streamcore/webaudio/audio_node.h"

namespace blink {

class LevelAnalyzerHandler;

class LevelAnalyzerNode final : public AudioNode {
 public:
  static std::unique_ptr<LevelAnalyzerNode> Create(BaseAudioContext& context);

  // Before the first quantum: -60 dB levels (maximum 0) and time stamp 0.
  streamcore::LoudnessInfo GetCurrentLoudnessInfo() const;
  double GetMaxPeak() const;
  void ResetMaxPeak();
  LevelAnalyzerHandler& GetLevelAnalyzerHandler() const;

 private:
  explicit LevelAnalyzerNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_LEVEL_ANALYZER_NODE_H_
