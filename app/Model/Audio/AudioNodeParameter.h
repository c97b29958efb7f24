// Copyright Orvo Studio authors.
#pragma once

// How the node kinds hold their numeric parameters: clamped to the range
// their schema publishes, written to the engine at once (no ramp), and
// described in the schema as {"default", "min", "max"}.

#include <algorithm>

#include <QtCore/QJsonObject>

#include "streamcore/webaudio/audio_param.h"

namespace Orvo {

struct AudioNodeParameterRange
{
    float defaultValue;
    float min;
    float max;

    QJsonObject schema() const
    {
        return QJsonObject { { "default", double(defaultValue) }, { "min", double(min) },
            { "max", double(max) } };
    }
};

// Stores `value` clamped to `range` into `member` and the engine parameter;
// false (nothing written) when the clamped value is the current one.
inline bool ApplyParameter(float& member, float value, const AudioNodeParameterRange& range,
    blink::AudioParam* engineParam)
{
    const float clamped = std::clamp(value, range.min, range.max);
    if (clamped == member)
        return false;
    member = clamped;
    if (engineParam)
        engineParam->setValue(clamped);
    return true;
}

} // namespace Orvo
