// Copyright Orvo Studio authors.
#pragma once

// The engine context's destination, which plays on the output device: what
// the monitor output feeds.
//
// Threading: main thread only.
// Ownership: borrows the engine destination, which the engine context owns
// and which outlives the node.

#include "Model/Audio/AudioNode.h"

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")
Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace Orvo {

class AudioNodeInput;

class RealtimeAudioDestinationNode : public AudioNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::AudioNodeInput* input READ input CONSTANT)

public:
    RealtimeAudioDestinationNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    ~RealtimeAudioDestinationNode() override;

    AudioNodeInput* input() const { return m_input; }
    QJsonObject schema() const override { return {}; }
    QString defaultBaseName() const override { return QStringLiteral("Destination"); }

private:
    AudioNodeInput* m_input;
};

} // namespace Orvo
