// Copyright Orvo Studio authors.
#pragma once

// Makes the mixer's plug-in effects. No plug-in is hosted yet: both
// factories answer null, so the effect catalogue offers no plug-ins and a
// stored plug-in effect is kept by a placeholder. A stored module path is
// never loaded: a plug-in is only ever made from a class the plug-in
// service found in its own search folders.
//
// Threading: main thread only.

#include "base/unguessable_token.h"
#include "base/values.h"

class QString;

namespace Orvo {

class AudioNode;

class VstPluginNode
{
public:
    VstPluginNode() = delete;

    // The node for the plug-in class `classId`, or null when no such class
    // was found.
    static AudioNode* CreateWithPluginId(const QString& classId);
    // The node rebuilt from its stored form, or null when its class is not
    // among the plug-ins found.
    static AudioNode* CreateFromStoredState(
        base::UnguessableToken id, const base::Value::Dict& dict);
};

} // namespace Orvo
