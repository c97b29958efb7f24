// Copyright Orvo Studio authors.
#include "Model/Audio/LevelAnalyzerNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/SessionServices.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/level_analyzer_node.h"

namespace Orvo {

LevelAnalyzerNode::LevelAnalyzerNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(dirty, provider, engineContext->createLevelAnalyzer(),
        NodeType::LevelAnalyzerNode, id, parent)
{
}

LevelAnalyzerNode::LevelAnalyzerNode(QObject* parent)
    : LevelAnalyzerNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

LevelAnalyzerNode::~LevelAnalyzerNode() = default;

double LevelAnalyzerNode::getPeakMeterLevel(int channel) const
{
    if (channel != 0 && channel != 1)
        return 0.0;
    const streamcore::LoudnessInfo info
        = static_cast<blink::LevelAnalyzerNode*>(impl())->GetCurrentLoudnessInfo();
    const float meter = channel == 0 ? info.left.meter_level : info.right.meter_level;
    // Linear in decibels: 0 dBFS is full scale, -60 dBFS and below empty.
    return 1.0 - std::min(std::abs(double(meter)), 60.0) / 60.0;
}
} // namespace Orvo
