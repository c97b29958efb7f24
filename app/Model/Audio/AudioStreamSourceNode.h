// Copyright Orvo Studio authors.
#pragma once

// Where captured audio enters the mixer graph: wraps the engine source of a
// track's capture (borrowed; the track invalidates this node before that
// source goes) or a stream source it made itself (owned).
//
// Threading: main thread only.
// Ownership: owns its port; the engine node as above.

#include "Model/Audio/AudioNode.h"

namespace blink {
class AudioInputSourceNode;
}

namespace media {
class AudioParameters;
class ChannelLayoutConfig;
} // namespace media

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")
Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace Orvo {

class AudioNodeOutput;

class AudioStreamSourceNode : public AudioNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::AudioNodeOutput* output READ output CONSTANT)

public:
    AudioStreamSourceNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioInputSourceNode* engineSource, base::UnguessableToken id, QObject* parent);
    AudioStreamSourceNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, const media::AudioParameters& params,
        const media::ChannelLayoutConfig& layout, base::UnguessableToken id, QObject* parent);
    ~AudioStreamSourceNode() override;

    AudioNodeOutput* output() const { return m_output; }
    QJsonObject schema() const override { return {}; }
    QString defaultBaseName() const override { return QStringLiteral("Audio stream source"); }

private:
    AudioNodeOutput* m_output;
};

} // namespace Orvo
