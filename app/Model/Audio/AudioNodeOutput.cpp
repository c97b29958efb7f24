// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNodeOutput.h"

#include <utility>

#include "Model/Audio/AudioNode.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodePortLinks.h"
#include "base/check.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_node_output.h"

namespace Orvo {

AudioNodeOutput::AudioNodeOutput(blink::AudioNodeOutput* engineOutput, AudioNode* node)
    : AudioNodeOutput(SessionSaveCallback(), node->restoreContextProvider(), engineOutput, {}, node)
{
}

AudioNodeOutput::AudioNodeOutput(base::RepeatingCallback<void()> dirty,
    RestoreContextProvider* provider, blink::AudioNodeOutput* engineOutput,
    base::UnguessableToken id, AudioNode* node)
    : AudioNodePort(std::move(dirty), provider, id, node)
    , m_engineOutput(engineOutput)
{
    connect(this, &AudioNodeOutput::connectedPortsChanged, stateWatcher(),
        &SignalToRepeatingClosureMapper::notify);
    node->registerOutput(this);
}

AudioNodeOutput::~AudioNodeOutput() = default;

int AudioNodeOutput::index() const
{
    AudioNode* owner = node();
    return owner ? owner->outputs().indexOf(const_cast<AudioNodeOutput*>(this)) : -1;
}

int AudioNodeOutput::channels() const
{
    return m_engineOutput ? static_cast<int>(m_engineOutput->NumberOfChannels()) : 0;
}

bool AudioNodeOutput::connectPort(AudioNodeInput* input)
{
    if (!input || m_connectedPorts.contains(input))
        return false;
    // A port of an invalidated node has no engine port any more.
    if (index() < 0 || input->index() < 0)
        return false;
    m_connectedPorts.append(input);
    input->connectPort(this);
    connectEngine(input);
    emit connectedPortsChanged();
    return true;
}

void AudioNodeOutput::disconnectPort(AudioNodeInput* input)
{
    if (!input || !m_connectedPorts.removeOne(input))
        return;
    input->disconnectPort(this);
    disconnectEngine(input);
    emit connectedPortsChanged();
}

void AudioNodeOutput::disconnectPorts()
{
    if (m_connectedPorts.isEmpty())
        return;
    while (!m_connectedPorts.isEmpty()) {
        AudioNodeInput* input = m_connectedPorts.takeLast();
        input->disconnectPort(this);
        disconnectEngine(input);
    }
    emit connectedPortsChanged();
}

void AudioNodeOutput::connectEngine(AudioNodeInput* input)
{
    blink::AudioNode* source = node()->impl();
    blink::AudioNode* destination = input->node()->impl();
    CHECK(source && destination) << "connecting a port of a node without engine node";
    source->connect(
        destination, static_cast<unsigned>(index()), static_cast<unsigned>(input->index()));
}

void AudioNodeOutput::disconnectEngine(AudioNodeInput* input)
{
    AudioNode* owner = node();
    AudioNode* peer = input->node();
    // A node that gives up its ports disconnects them first, so both ends
    // still have their engine index here.
    CHECK(owner && peer && index() >= 0 && input->index() >= 0) << "disconnecting a detached port";
    owner->impl()->disconnect(
        peer->impl(), static_cast<unsigned>(index()), static_cast<unsigned>(input->index()));
}

void AudioNodeOutput::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNodePort::storeToImpl(dict, withId);
    dict.Set("connectedPorts", StorePortIds(m_connectedPorts));
}

void AudioNodeOutput::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNodePort::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("connectedPorts");
    for (AudioNodeInput* input : RestoredPorts<AudioNodeInput>(dict))
        connectPort(input);
}

} // namespace Orvo
