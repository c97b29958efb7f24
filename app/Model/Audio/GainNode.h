// Copyright Orvo Studio authors.
#pragma once

// A linear gain (1.0 is unity): the mixer's "Gain" effect and a track's mute node.
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class GainNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)

public:
    GainNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit GainNode(QObject* parent);
    ~GainNode() override;

    float gain() const { return m_gain; }
    // Clamped to [0.0f, 10.0f]; written to the engine at once.
    void setGain(float value);
    QJsonObject schema() const override;
    QString defaultBaseName() const override { return QStringLiteral("Gain"); }

signals:
    void gainChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    float m_gain = 1.0f;
};

} // namespace Orvo
