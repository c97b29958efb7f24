// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNode.h"

#include <algorithm>
#include <utility>

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QProperty>

#include "Model/Audio/AudioNodeFactory.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/SessionServices.h"
#include "base/check.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "streamcore/webaudio/audio_node.h"

namespace Orvo {

namespace {

SignalToRepeatingClosureMapper::Ptr MakeWatcher(const AudioNode::DirtyCallback& dirty)
{
    return SignalToRepeatingClosureMapper::Ptr(new SignalToRepeatingClosureMapper(dirty));
}

// The highest index a swap touches on one side: the set's largest member,
// or the larger port count less one when no set is given.
int HighestIndex(const std::optional<std::set<int>>& set, qsizetype aCount, qsizetype bCount)
{
    if (set)
        return set->empty() ? -1 : *set->rbegin();
    return static_cast<int>(std::max(aCount, bCount)) - 1;
}

std::set<int> AllIndexes(qsizetype count)
{
    std::set<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes.insert(i);
    return indexes;
}

// Qt 6.4 has no QScopedPropertyUpdateGroup.
class PropertyUpdateGroup
{
public:
    PropertyUpdateGroup() { Qt::beginPropertyUpdateGroup(); }
    ~PropertyUpdateGroup() { Qt::endPropertyUpdateGroup(); }
};

// `ports` with every port of `from` replaced by `to`'s port at the same
// index, so that a direct connection between the two nodes keeps pointing
// the right way after they change places.
template <typename Port>
QList<Port*> Retargeted(const QList<Port*>& ports, AudioNode* from, const QList<Port*>& toPorts)
{
    QList<Port*> result;
    for (Port* port : ports) {
        if (port->node() == from) {
            const int i = port->index();
            CHECK(i >= 0 && i < toPorts.size()) << "swap retargets to a missing port";
            result.append(toPorts[i]);
        } else {
            result.append(port);
        }
    }
    return result;
}

} // namespace

AudioNode::DirtyCallback SessionSaveCallback()
{
    return base::BindRepeating([] {
        if (SessionServices* services = SessionServices::Get())
            services->requestSave();
    });
}

AudioNode::AudioNode(DirtyCallback dirty, RestoreContextProvider* provider,
    std::unique_ptr<blink::AudioNode> engineNode, NodeType type, base::UnguessableToken id,
    QObject* parent)
    : Object(MakeWatcher(dirty), provider, id, parent)
    , m_dirty(std::move(dirty))
    , m_ownsEngineNode(true)
    , m_ownedEngineNode(std::move(engineNode))
    , m_nodeType(type)
{
    connect(this, &AudioNode::bypassChanged, this, &AudioNode::notifyStateWatcher);
}

AudioNode::AudioNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioNode* engineNode, NodeType type, base::UnguessableToken id, QObject* parent)
    : Object(MakeWatcher(dirty), provider, id, parent)
    , m_dirty(std::move(dirty))
    , m_ownsEngineNode(false)
    , m_borrowedEngineNode(engineNode)
    , m_nodeType(type)
{
    connect(this, &AudioNode::bypassChanged, this, &AudioNode::notifyStateWatcher);
}

AudioNode::~AudioNode()
{
    if (!m_invalidated)
        Invalidate();
    // Every engine connection is gone; the engine node can go.
    m_ownedEngineNode.reset();
}

void AudioNode::registerInput(AudioNodeInput* input) { m_inputs.append(input); }

void AudioNode::registerOutput(AudioNodeOutput* output) { m_outputs.append(output); }

QString AudioNode::nodeTypeName() const
{
    return QString::fromLatin1(
        QMetaEnum::fromType<NodeType>().valueToKey(static_cast<int>(m_nodeType)));
}

blink::AudioNode* AudioNode::impl() const
{
    return m_ownsEngineNode ? m_ownedEngineNode.get() : m_borrowedEngineNode;
}

void AudioNode::setBypass(bool bypass)
{
    if (m_bypass == bypass)
        return;
    m_bypass = bypass;
    if (blink::AudioNode* engineNode = impl())
        engineNode->setBypass(bypass);
    emit bypassChanged();
}

void AudioNode::connectInputs(const QList<QList<AudioNodeOutput*>>& lists)
{
    PropertyUpdateGroup group;
    for (qsizetype i = 0; i < std::min(lists.size(), m_inputs.size()); ++i) {
        for (AudioNodeOutput* output : lists[i])
            m_inputs[i]->connectPort(output);
    }
}

void AudioNode::connectOutputs(const QList<QList<AudioNodeInput*>>& lists)
{
    PropertyUpdateGroup group;
    for (qsizetype i = 0; i < std::min(lists.size(), m_outputs.size()); ++i) {
        for (AudioNodeInput* input : lists[i])
            m_outputs[i]->connectPort(input);
    }
}

void AudioNode::disconnectInputs()
{
    for (AudioNodeInput* input : m_inputs)
        input->disconnectPorts();
}

void AudioNode::disconnectOutputs()
{
    for (AudioNodeOutput* output : m_outputs)
        output->disconnectPorts();
}

void AudioNode::disconnectAllPorts()
{
    disconnectInputs();
    disconnectOutputs();
}

bool AudioNode::swapConnections(AudioNode* other)
{
    return SwapConnectionsImpl(this, other, std::nullopt, std::nullopt);
}

bool AudioNode::swapPrimaryConnections(AudioNode* other)
{
    return SwapConnectionsImpl(this, other, std::set<int> { 0 }, std::set<int> { 0 });
}

// static
bool AudioNode::SwapConnectionsImpl(AudioNode* a, AudioNode* b,
    std::optional<std::set<int>> inputPorts, std::optional<std::set<int>> outputPorts)
{
    if (!a || !b || a == b)
        return false;
    const int highestInput = HighestIndex(inputPorts, a->m_inputs.size(), b->m_inputs.size());
    if (highestInput >= a->m_inputs.size() || highestInput >= b->m_inputs.size()) {
        qWarning("Cannot swap connections, missing input port for one of the nodes.");
        return false;
    }
    const int highestOutput = HighestIndex(outputPorts, a->m_outputs.size(), b->m_outputs.size());
    if (highestOutput >= a->m_outputs.size() || highestOutput >= b->m_outputs.size()) {
        qWarning("Cannot swap connections, missing output port for one of the nodes.");
        return false;
    }
    if (highestInput < 0 && highestOutput < 0)
        return false;

    PropertyUpdateGroup group;
    const std::set<int> inputs = inputPorts.value_or(AllIndexes(a->m_inputs.size()));
    const std::set<int> outputs = outputPorts.value_or(AllIndexes(a->m_outputs.size()));

    // Everything is read before anything changes.
    std::vector<QList<AudioNodeOutput*>> aIn, bIn;
    for (int i : inputs) {
        aIn.push_back(Retargeted(a->m_inputs[i]->connectedPorts(), b, a->m_outputs));
        bIn.push_back(Retargeted(b->m_inputs[i]->connectedPorts(), a, b->m_outputs));
    }
    std::vector<QList<AudioNodeInput*>> aOut, bOut;
    for (int j : outputs) {
        aOut.push_back(Retargeted(a->m_outputs[j]->connectedPorts(), b, a->m_inputs));
        bOut.push_back(Retargeted(b->m_outputs[j]->connectedPorts(), a, b->m_inputs));
    }

    size_t k = 0;
    for (int i : inputs) {
        b->m_inputs[i]->disconnectPorts();
        for (AudioNodeOutput* output : aIn[k++])
            b->m_inputs[i]->connectPort(output);
    }
    k = 0;
    for (int i : inputs) {
        a->m_inputs[i]->disconnectPorts();
        for (AudioNodeOutput* output : bIn[k++])
            a->m_inputs[i]->connectPort(output);
    }
    k = 0;
    for (int j : outputs) {
        b->m_outputs[j]->disconnectPorts();
        for (AudioNodeInput* input : aOut[k++])
            b->m_outputs[j]->connectPort(input);
    }
    k = 0;
    for (int j : outputs) {
        a->m_outputs[j]->disconnectPorts();
        for (AudioNodeInput* input : bOut[k++])
            a->m_outputs[j]->connectPort(input);
    }
    return true;
}

bool AudioNode::spliceBefore(AudioNode* other)
{
    if (!other || other == this || other->m_inputs.isEmpty() || m_inputs.isEmpty()
        || m_outputs.isEmpty())
        return false;
    const QList<AudioNodeOutput*> feeding = other->m_inputs[0]->connectedPorts();
    if (!feeding.isEmpty() && feeding.first()->node() == this)
        return false;

    std::vector<QList<AudioNodeOutput*>> secondaryInputs;
    for (qsizetype k = 1; k < m_inputs.size(); ++k)
        secondaryInputs.push_back(m_inputs[k]->connectedPorts());
    std::vector<QList<AudioNodeInput*>> secondaryOutputs;
    for (qsizetype l = 1; l < m_outputs.size(); ++l)
        secondaryOutputs.push_back(m_outputs[l]->connectedPorts());

    other->m_inputs[0]->disconnectPorts();
    disconnectAllPorts();
    other->m_inputs[0]->connectPort(m_outputs[0]);
    for (AudioNodeOutput* output : feeding)
        m_inputs[0]->connectPort(output);
    for (qsizetype k = 1; k < m_inputs.size(); ++k) {
        for (AudioNodeOutput* output : secondaryInputs[k - 1])
            m_inputs[k]->connectPort(output);
    }
    for (qsizetype l = 1; l < m_outputs.size(); ++l) {
        for (AudioNodeInput* input : secondaryOutputs[l - 1])
            m_outputs[l]->connectPort(input);
    }
    return true;
}

void AudioNode::Invalidate()
{
    disconnectAllPorts();
    m_inputs.clear();
    m_outputs.clear();
    // From here impl() answers the owned engine node, which a node that
    // borrowed its engine node does not have.
    m_ownsEngineNode = true;
    m_invalidated = true;
}

void AudioNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Object::storeToImpl(dict, withId);
    dict.Set("nodeType", static_cast<int>(m_nodeType));
    dict.Set("bypass", m_bypass);
}

void AudioNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Object::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("nodeType");
    keptStoredKeys().Remove("bypass");
    if (std::optional<bool> bypass = dict.FindBool("bypass"); bypass && !m_invalidated)
        setBypass(*bypass);
}

// static
AudioNode* AudioNode::RestoreFrom(scoped_refptr<streamcore::RestoreContext> context,
    const base::Value::Dict& dict, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, QObject* parent)
{
    const std::optional<int> type = dict.FindInt("nodeType");
    if (!type) {
        LOG(ERROR) << "Failed to restore AudioNode, missing key: nodeType";
        return nullptr;
    }
    if (*type < kFirstNodeType || *type > kLastNodeType) {
        LOG(ERROR) << "Failed to restore AudioNode. nodeType is " << *type
                   << " which is outside range [" << kFirstNodeType << ", " << kLastNodeType << "]";
        return nullptr;
    }
    base::UnguessableToken id = base::UnguessableToken::Create();
    if (const base::Value* storedId = dict.Find("id")) {
        std::optional<base::UnguessableToken> token = base::ValueToUnguessableToken(*storedId);
        if (!token || token->is_empty()) {
            LOG(ERROR) << "Failed to restore AudioNode, invalid or empty id. "
                       << base::WriteJson(dict).value_or("");
            return nullptr;
        }
        id = *token;
    }
    AudioNode* node = CreateRestorableNode(static_cast<NodeType>(*type), SessionSaveCallback(),
        provider, engineContext, id, dict, parent);
    if (node)
        node->restoreFrom(std::move(context), dict);
    return node;
}

} // namespace Orvo
