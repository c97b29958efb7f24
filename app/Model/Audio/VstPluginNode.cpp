// Copyright Orvo Studio authors.
#include "Model/Audio/VstPluginNode.h"

#include <QtCore/QString>

namespace Orvo {

// static
AudioNode* VstPluginNode::CreateWithPluginId(const QString&) { return nullptr; }

// static
AudioNode* VstPluginNode::CreateFromStoredState(base::UnguessableToken, const base::Value::Dict&)
{
    return nullptr;
}

} // namespace Orvo
