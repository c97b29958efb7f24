// Copyright Orvo Studio authors.
#pragma once

// One input of a mixer node: the outputs connected to it, in the order they
// were connected, each mirrored by one engine connection.
//
// Threading: main thread only.
// Ownership: owned by its node; the engine input belongs to the engine
// node's handler and is only pointed to.

#include <QtCore/QList>

#include "Model/Audio/AudioNodePort.h"

Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace blink {
class AudioNodeInput;
}

namespace Orvo {

class AudioNodeOutput;

class AudioNodeInput : public AudioNodePort
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QList<Orvo::AudioNodeOutput*> connectedPorts READ connectedPorts NOTIFY
            connectedPortsChanged)
    Q_PROPERTY(int channels READ channels CONSTANT)

public:
    AudioNodeInput(blink::AudioNodeInput* engineInput, AudioNode* node);
    AudioNodeInput(base::RepeatingCallback<void()> dirty, RestoreContextProvider* provider,
        blink::AudioNodeInput* engineInput, base::UnguessableToken id, AudioNode* node);
    ~AudioNodeInput() override;

    Q_INVOKABLE bool connectPort(Orvo::AudioNodeOutput* port);
    Q_INVOKABLE void disconnectPort(Orvo::AudioNodeOutput* port);
    void disconnectPorts() override;
    QList<AudioNodeOutput*> connectedPorts() const { return m_connectedPorts; }
    int channels() const;
    blink::AudioNodeInput* impl() const { return m_engineInput; }
    int index() const override;

signals:
    void connectedPortsChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    friend class AudioNodeOutput;

    blink::AudioNodeInput* const m_engineInput;
    QList<AudioNodeOutput*> m_connectedPorts;
};

} // namespace Orvo
