// Copyright Orvo Studio authors.
#pragma once

// Convolves its input with an impulse response; `normalize` switches the
// engine's normalisation of that response.
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class ConvolverNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool normalize READ normalize WRITE setNormalize NOTIFY normalizeChanged)

public:
    ConvolverNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit ConvolverNode(QObject* parent);
    ~ConvolverNode() override;

    bool normalize() const { return m_normalize; }
    void setNormalize(bool normalize);
    QJsonObject schema() const override;
    QString defaultBaseName() const override { return QStringLiteral("Convolver"); }

signals:
    void normalizeChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    bool m_normalize = true;
};

} // namespace Orvo
