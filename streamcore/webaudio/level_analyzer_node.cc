// Copyright Orvo Studio authors.
#include "streamcore/webaudio/level_analyzer_node.h"

#include "streamcore/webaudio/level_analyzer_handler.h"

namespace blink {

// static
std::unique_ptr<LevelAnalyzerNode> LevelAnalyzerNode::Create(BaseAudioContext& context) {
  std::unique_ptr<LevelAnalyzerNode> node(new LevelAnalyzerNode(context));
  node->SetHandler(LevelAnalyzerHandler::Create(*node));
  return node;
}

LevelAnalyzerHandler& LevelAnalyzerNode::GetLevelAnalyzerHandler() const {
  return static_cast<LevelAnalyzerHandler&>(Handler());
}

streamcore::LoudnessInfo LevelAnalyzerNode::GetCurrentLoudnessInfo() const {
  return GetLevelAnalyzerHandler().current_loudness_info();
}

double LevelAnalyzerNode::GetMaxPeak() const {
  return GetLevelAnalyzerHandler().max_peak();
}

void LevelAnalyzerNode::ResetMaxPeak() {
  GetLevelAnalyzerHandler().ResetMaxPeak();
}

}  // namespace blink
