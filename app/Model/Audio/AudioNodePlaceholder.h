// Copyright Orvo Studio authors.
#pragma once

// Stands in for a stored effect this build cannot make again (a plug-in
// whose module is not loaded): passes its input through unprocessed and
// stores the dictionary it was restored from back unchanged, so the effect
// survives the next save. Its error (Missing Resource) tells the user.
//
// Threading: main thread only.
// Ownership: owns its engine pass-through node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class AudioNodePlaceholder : public AudioInOutNode
{
    Q_OBJECT

public:
    AudioNodePlaceholder(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, NodeType storedType, base::UnguessableToken id,
        QObject* parent);
    ~AudioNodePlaceholder() override;

    QJsonObject schema() const override { return {}; }

protected:
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
};

} // namespace Orvo
