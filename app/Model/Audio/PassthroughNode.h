// Copyright Orvo Studio authors.
#pragma once

// A node that passes its input to its output unchanged.
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class PassthroughNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    PassthroughNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit PassthroughNode(QObject* parent);
    ~PassthroughNode() override;

    QJsonObject schema() const override { return {}; }
    QString defaultBaseName() const override { return QStringLiteral("Passthrough"); }
};

} // namespace Orvo
