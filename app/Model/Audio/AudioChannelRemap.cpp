// Copyright Orvo Studio authors.
#include "Model/Audio/AudioChannelRemap.h"

#include <QtCore/QDebug>

namespace Orvo {

void AudioChannelRemap::connectOutputTo(int outputIndex, int inputIndex)
{
    qDebug() << " connecting output " << outputIndex << " to " << inputIndex;
    m_connections[outputIndex] = inputIndex;
}

bool AudioChannelRemap::isOutputConnectedTo(int outputIndex, int inputIndex) const
{
    auto it = m_connections.find(outputIndex);
    return it != m_connections.end() && it->second == inputIndex;
}

int AudioChannelRemap::getConnectionForOutput(int outputIndex) const
{
    auto it = m_connections.find(outputIndex);
    return it == m_connections.end() ? -1 : it->second;
}

void AudioChannelRemap::setForceMono(bool forceMono)
{
    if (m_forceMono == forceMono)
        return;
    m_forceMono = forceMono;
    auto first = m_connections.find(0);
    if (first == m_connections.end()) {
        m_connections.clear();
        return;
    }
    const int input = first->second;
    m_connections = { { 0, input } };
}

base::Value::Dict AudioChannelRemap::ToDict() const
{
    base::Value::Dict dict;
    dict.Set("forceMono", m_forceMono);
    if (!m_connections.empty()) {
        base::Value::List connections;
        for (const auto& [output, input] : m_connections) {
            base::Value::List pair;
            pair.Append(output);
            pair.Append(input);
            connections.Append(std::move(pair));
        }
        dict.Set("connections", std::move(connections));
    }
    return dict;
}

// static
AudioChannelRemap AudioChannelRemap::FromDict(const base::Value::Dict& dict)
{
    AudioChannelRemap remap;
    if (std::optional<bool> forceMono = dict.FindBool("forceMono"))
        remap.m_forceMono = *forceMono;
    if (const base::Value::List* connections = dict.FindList("connections")) {
        for (const base::Value& entry : *connections) {
            const base::Value::List* pair = entry.GetIfList();
            if (!pair || pair->size() < 2 || !(*pair)[0].is_int() || !(*pair)[1].is_int())
                continue;
            const int output = (*pair)[0].GetInt();
            const int input = (*pair)[1].GetInt();
            if (output != 0 && output != 1) {
                qWarning() << " Unknown channel output index " << output << " mapped to: " << input;
                continue;
            }
            remap.m_connections[output] = input;
        }
    }
    return remap;
}

std::string AudioChannelRemap::DebugString() const
{
    std::string text = std::string("AudioInOutConnections force_mono: ")
        + (m_forceMono ? "true" : "false") + "\n";
    for (const auto& [output, input] : m_connections)
        text += "  " + std::to_string(output) + " -> " + std::to_string(input);
    return text;
}

} // namespace Orvo
