// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNodePort.h"

#include <utility>

#include "Model/Audio/AudioNode.h"

namespace Orvo {

AudioNodePort::AudioNodePort(base::RepeatingCallback<void()> dirty,
    RestoreContextProvider* provider, base::UnguessableToken id, AudioNode* node)
    : Object(
        SignalToRepeatingClosureMapper::Ptr(new SignalToRepeatingClosureMapper(std::move(dirty))),
        provider, id, node)
{
}

AudioNodePort::~AudioNodePort() = default;

AudioNode* AudioNodePort::node() const { return qobject_cast<AudioNode*>(parent()); }

} // namespace Orvo
