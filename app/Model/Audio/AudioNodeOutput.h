// Copyright Orvo Studio authors.
#pragma once

// One output of a mixer node: the inputs connected to it. The output side
// makes and removes the engine connection of every pair.
//
// Threading: main thread only.
// Ownership: owned by its node; the engine output belongs to the engine
// node's handler and is only pointed to.

#include <QtCore/QList>

#include "Model/Audio/AudioNodePort.h"

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")

namespace blink {
class AudioNodeOutput;
}

namespace Orvo {

class AudioNodeInput;

class AudioNodeOutput : public AudioNodePort
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QList<Orvo::AudioNodeInput*> connectedPorts READ connectedPorts NOTIFY
            connectedPortsChanged)
    Q_PROPERTY(int channels READ channels CONSTANT)

public:
    AudioNodeOutput(blink::AudioNodeOutput* engineOutput, AudioNode* node);
    AudioNodeOutput(base::RepeatingCallback<void()> dirty, RestoreContextProvider* provider,
        blink::AudioNodeOutput* engineOutput, base::UnguessableToken id, AudioNode* node);
    ~AudioNodeOutput() override;

    Q_INVOKABLE bool connectPort(Orvo::AudioNodeInput* port);
    Q_INVOKABLE void disconnectPort(Orvo::AudioNodeInput* port);
    void disconnectPorts() override;
    QList<AudioNodeInput*> connectedPorts() const { return m_connectedPorts; }
    int channels() const;
    blink::AudioNodeOutput* impl() const { return m_engineOutput; }
    int index() const override;

signals:
    void connectedPortsChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    friend class AudioNodeInput;

    void connectEngine(AudioNodeInput* input);
    void disconnectEngine(AudioNodeInput* input);

    blink::AudioNodeOutput* const m_engineOutput;
    QList<AudioNodeInput*> m_connectedPorts;
};

} // namespace Orvo
