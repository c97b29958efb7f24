// Copyright Orvo Studio authors.
#pragma once

// What the inputs and outputs of a mixer node share: they belong to their
// node (their QObject parent) and can drop all their connections.
//
// Threading: main thread only.
// Ownership: owned by its node as a QObject child.

#include <QtQml/qqmlregistration.h>

#include "Model/Object.h"

Q_MOC_INCLUDE("Model/Audio/AudioNode.h")

namespace Orvo {

class AudioNode;

class AudioNodePort : public Object
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::AudioNode* node READ node CONSTANT)

public:
    AudioNodePort(base::RepeatingCallback<void()> dirty, RestoreContextProvider* provider,
        base::UnguessableToken id, AudioNode* node);
    ~AudioNodePort() override;

    // Null when the parent is not a node.
    AudioNode* node() const;
    Q_INVOKABLE virtual void disconnectPorts() = 0;

protected:
    // The position of this port in its node's list of its direction.
    virtual int index() const = 0;
};

} // namespace Orvo
