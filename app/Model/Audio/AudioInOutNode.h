// Copyright Orvo Studio authors.
#pragma once

// A node kind with one input and one output, in engine index order: what
// every effect, the analyzer, the interceptor and the pass-through share.
//
// Threading: main thread only.
// Ownership: owns its engine node and its two ports.

#include "Model/Audio/AudioNode.h"

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")
Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace Orvo {

class AudioNodeInput;
class AudioNodeOutput;

class AudioInOutNode : public AudioNode
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Orvo::AudioNodeInput* input READ input CONSTANT)
    Q_PROPERTY(Orvo::AudioNodeOutput* output READ output CONSTANT)

public:
    ~AudioInOutNode() override;

    AudioNodeInput* input() const { return m_input; }
    AudioNodeOutput* output() const { return m_output; }

protected:
    AudioInOutNode(DirtyCallback dirty, RestoreContextProvider* provider,
        std::unique_ptr<blink::AudioNode> engineNode, NodeType type, base::UnguessableToken id,
        QObject* parent);

private:
    AudioNodeInput* m_input;
    AudioNodeOutput* m_output;
};

} // namespace Orvo
