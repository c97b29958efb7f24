// Copyright Orvo Studio authors.
#pragma once

// Makes a node of a restorable kind for AudioNode::RestoreFrom. Kinds that
// their owners always make themselves (sources, taps, the destination) give
// null; a plug-in whose class cannot be made gives a placeholder that keeps
// its stored form.

#include "Model/Audio/AudioNode.h"

namespace Orvo {

AudioNode* CreateRestorableNode(AudioNode::NodeType type, AudioNode::DirtyCallback dirty,
    RestoreContextProvider* provider, blink::AudioContext* engineContext, base::UnguessableToken id,
    const base::Value::Dict& dict, QObject* parent);

} // namespace Orvo
