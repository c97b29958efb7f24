// Copyright Orvo Studio authors.
#pragma once

// The base of every node of the mixer graph as QML and the mixer model see
// it: one node of the audio engine with its inputs and outputs as port
// objects, and the graph edits the effect chains need (disconnect, swap two
// nodes' places, splice a node in front of another).
//
// Guarantees: a connection is recorded on both of its ports or on neither,
// and each recorded connection is exactly one engine connection; a port's
// position in its node's list is the index of the engine port it wraps.
// After Invalidate() the node has no ports; a node that borrowed its engine
// node then has none, and graph edits of it do nothing.
//
// Threading: main thread only; the engine serialises graph changes against
// its render thread itself.
// Ownership: owns its ports (QObject children) and, when built with the
// owning constructor, its engine node, released after every port is
// disconnected. A borrowed engine node must outlive the node or be given up
// with Invalidate() first.

#include <memory>
#include <optional>
#include <set>

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

#include "Model/Object.h"
#include "base/functional/callback.h"

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")
Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace blink {
class AudioContext;
class AudioNode;
} // namespace blink

namespace Orvo {

class AudioNodeInput;
class AudioNodeOutput;
class RestoreContextProvider;

class AudioNode : public Object
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QList<Orvo::AudioNodeInput*> inputs READ inputs CONSTANT)
    Q_PROPERTY(QList<Orvo::AudioNodeOutput*> outputs READ outputs CONSTANT)
    Q_PROPERTY(bool bypass READ bypass WRITE setBypass NOTIFY bypassChanged)
    Q_PROPERTY(NodeType nodeType READ nodeType CONSTANT)
    Q_PROPERTY(QString nodeTypeName READ nodeTypeName CONSTANT)
    Q_PROPERTY(QJsonObject schema READ schema CONSTANT)

public:
    // The node model's own numbering, stored in the session file; it differs
    // from the engine's node kinds. If it changes, stored sessions change.
    enum class NodeType {
        AudioBufferSourceNode = 0,
        AudioInterceptorNode = 1,
        AudioStreamSourceNode = 2,
        ConvolverNode = 3,
        SimpleCompressorNode = 4,
        GainNode = 5,
        LevelAnalyzerNode = 6,
        PassthroughNode = 7,
        RealtimeAudioDestinationNode = 8,
        StereoPannerNode = 9,
        NoiseSuppressionNode = 10,
        VstPluginNode = 11,
    };
    Q_ENUM(NodeType)
    static constexpr int kFirstNodeType = 0;
    static constexpr int kLastNodeType = 11;

    using DirtyCallback = base::RepeatingCallback<void()>;

    AudioNode(DirtyCallback dirty, RestoreContextProvider* provider,
        std::unique_ptr<blink::AudioNode> engineNode, NodeType type, base::UnguessableToken id,
        QObject* parent);
    AudioNode(DirtyCallback dirty, RestoreContextProvider* provider, blink::AudioNode* engineNode,
        NodeType type, base::UnguessableToken id, QObject* parent);
    ~AudioNode() override;

    // Only the port constructors call these.
    void registerInput(AudioNodeInput* input);
    void registerOutput(AudioNodeOutput* output);

    QList<AudioNodeInput*> inputs() const { return m_inputs; }
    QList<AudioNodeOutput*> outputs() const { return m_outputs; }
    NodeType nodeType() const { return m_nodeType; }
    QString nodeTypeName() const;
    bool bypass() const { return m_bypass; }
    void setBypass(bool bypass);
    virtual QJsonObject schema() const = 0;
    // The engine node; null once a node that borrowed it was invalidated.
    virtual blink::AudioNode* impl() const;
    bool isInvalidated() const { return m_invalidated; }

    // Adds connections per port index; entries beyond the node's ports are
    // ignored and existing connections stay.
    void connectInputs(const QList<QList<AudioNodeOutput*>>& lists);
    void connectOutputs(const QList<QList<AudioNodeInput*>>& lists);

    Q_INVOKABLE void disconnectInputs();
    Q_INVOKABLE void disconnectOutputs();
    Q_INVOKABLE void disconnectAllPorts();
    // Exchanges the places of the two nodes on all ports (both must have the
    // same port counts) or only on the first input and output.
    Q_INVOKABLE bool swapConnections(Orvo::AudioNode* other);
    Q_INVOKABLE bool swapPrimaryConnections(Orvo::AudioNode* other);
    static bool SwapConnectionsImpl(AudioNode* a, AudioNode* b,
        std::optional<std::set<int>> inputPorts, std::optional<std::set<int>> outputPorts);
    // Moves this node directly in front of `other`'s first input. The place
    // it leaves is not healed: callers reconnect its former neighbours.
    Q_INVOKABLE bool spliceBefore(Orvo::AudioNode* other);

    // Disconnects every port and forgets them; a borrowed engine node is
    // given up. Called before a borrowed engine node goes away.
    void Invalidate();

    // Rebuilds a node of a restorable kind from its stored form, or null
    // (logged) for a bad dictionary. A kind this build cannot make again is
    // kept as a pass-through placeholder that stores its dictionary back.
    static AudioNode* RestoreFrom(scoped_refptr<streamcore::RestoreContext> context,
        const base::Value::Dict& dict, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, QObject* parent);

signals:
    void bypassChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
    // The dirty callback given to the constructor, for the ports.
    const DirtyCallback& dirtyCallback() const { return m_dirty; }
    // Runs the dirty callback through the change notifier.
    void notifyChanged() { notifyStateWatcher(); }

private:
    const DirtyCallback m_dirty;
    QList<AudioNodeInput*> m_inputs;
    QList<AudioNodeOutput*> m_outputs;
    bool m_ownsEngineNode;
    std::unique_ptr<blink::AudioNode> m_ownedEngineNode;
    blink::AudioNode* m_borrowedEngineNode = nullptr;
    const NodeType m_nodeType;
    bool m_bypass = false;
    bool m_invalidated = false;
};

// Builds the dirty callback every node made without an explicit one uses: a
// save request to the current session, doing nothing once it is gone.
AudioNode::DirtyCallback SessionSaveCallback();

} // namespace Orvo
