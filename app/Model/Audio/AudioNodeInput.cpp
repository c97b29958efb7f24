// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNodeInput.h"

#include <utility>

#include "Model/Audio/AudioNode.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioNodePortLinks.h"
#include "streamcore/webaudio/audio_node_input.h"

namespace Orvo {

AudioNodeInput::AudioNodeInput(blink::AudioNodeInput* engineInput, AudioNode* node)
    : AudioNodeInput(SessionSaveCallback(), node->restoreContextProvider(), engineInput, {}, node)
{
}

AudioNodeInput::AudioNodeInput(base::RepeatingCallback<void()> dirty,
    RestoreContextProvider* provider, blink::AudioNodeInput* engineInput, base::UnguessableToken id,
    AudioNode* node)
    : AudioNodePort(std::move(dirty), provider, id, node)
    , m_engineInput(engineInput)
{
    connect(this, &AudioNodeInput::connectedPortsChanged, stateWatcher(),
        &SignalToRepeatingClosureMapper::notify);
    node->registerInput(this);
}

AudioNodeInput::~AudioNodeInput() = default;

int AudioNodeInput::index() const
{
    AudioNode* owner = node();
    return owner ? owner->inputs().indexOf(const_cast<AudioNodeInput*>(this)) : -1;
}

int AudioNodeInput::channels() const
{
    return m_engineInput ? static_cast<int>(m_engineInput->NumberOfChannels()) : 0;
}

bool AudioNodeInput::connectPort(AudioNodeOutput* output)
{
    if (!output || m_connectedPorts.contains(output))
        return false;
    if (index() < 0 || output->index() < 0)
        return false;
    m_connectedPorts.append(output);
    // The output records this input, calls back here (which stops at the
    // check above) and makes the engine connection.
    output->connectPort(this);
    emit connectedPortsChanged();
    return true;
}

void AudioNodeInput::disconnectPort(AudioNodeOutput* output)
{
    if (!output || !m_connectedPorts.removeOne(output))
        return;
    output->disconnectPort(this);
    emit connectedPortsChanged();
}

void AudioNodeInput::disconnectPorts()
{
    if (m_connectedPorts.isEmpty())
        return;
    while (!m_connectedPorts.isEmpty())
        m_connectedPorts.takeLast()->disconnectPort(this);
    emit connectedPortsChanged();
}

void AudioNodeInput::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNodePort::storeToImpl(dict, withId);
    dict.Set("connectedPorts", StorePortIds(m_connectedPorts));
}

void AudioNodeInput::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNodePort::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("connectedPorts");
    for (AudioNodeOutput* output : RestoredPorts<AudioNodeOutput>(dict))
        connectPort(output);
}

} // namespace Orvo
