// Copyright Orvo Studio authors.
#pragma once

// Places the signal between left (-1) and right (1).
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class StereoPannerNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(float pan READ pan WRITE setPan NOTIFY panChanged)

public:
    StereoPannerNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit StereoPannerNode(QObject* parent);
    ~StereoPannerNode() override;

    float pan() const { return m_pan; }
    // Clamped to [-1.0f, 1.0f]; written to the engine at once.
    void setPan(float value);
    QJsonObject schema() const override;
    QString defaultBaseName() const override { return QStringLiteral("Stereo Panner"); }

signals:
    void panChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    float m_pan = 0.0f;
};

} // namespace Orvo
