// Copyright Orvo Studio authors.
#pragma once

// A tap: passes its audio through unchanged and hands every block to the
// observers of its audio sink (the encoders of the outputs) and, while the
// gate is open, to the speech-to-text pipe.
//
// Threading: main thread only; the sink is read on encoder threads.
// Ownership: owns its engine node and its ports; shares the pipe and gate.

#include "Model/Audio/AudioInOutNode.h"
#include "base/memory/scoped_refptr.h"

namespace blink {
class AudioInterceptorNode;
}

namespace streamcore {
class SttAudioPipe;
class SttCaptureGate;
} // namespace streamcore

namespace Orvo {

class AudioInterceptorNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    AudioInterceptorNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent,
        scoped_refptr<streamcore::SttAudioPipe> pipe,
        scoped_refptr<streamcore::SttCaptureGate> gate);
    ~AudioInterceptorNode() override;

    blink::AudioInterceptorNode* engineNode() const;
    QJsonObject schema() const override { return {}; }
    QString defaultBaseName() const override { return QStringLiteral("Audio Interceptor"); }
};

} // namespace Orvo
