// Copyright Orvo Studio authors.
#pragma once

// The fixed part of the session's audio graph, as QML sees it: for each of
// the eight output audio track sources a level analyzer feeding an
// interceptor (whose sink hands the mix to the outputs' encoders), and the
// monitor path, a gain feeding the realtime destination (the output
// device). Tracks connect their mute nodes to the analyzers and to the
// monitor input. It also makes effect nodes on request, fades the monitor
// output and lists, as a model, every node it parents.
//
// The program audio of output track source i is read through
// outputAudioTrackSourceProvider(): GetSettingsForAudioSource(i) answers the
// interceptor's sink; without an engine context it answers empty settings.
//
// Threading: main thread only; the provider may be asked on any thread.
// Ownership: a QObject child of the session; owns its nodes (children) and
// one reference to the provider, which outputs may keep longer. Does not
// own the engine context, which outlives it.

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>

#include "Backend/OutputAudioTrack.h"
#include "Model/Audio/AudioNode.h"
#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "base/functional/callback.h"
#include "base/synchronization/lock.h"
#include "oqk/qt/meta_type_filter_proxy_model.h"

Q_MOC_INCLUDE("Model/Audio/AudioEffectModel.h")
Q_MOC_INCLUDE("Model/Audio/LevelAnalyzerNode.h")

namespace blink {
class AudioContext;
}

namespace oqk {
class QObjectTreeModel;
class TreeToTableModel;
} // namespace oqk

namespace Orvo {

class AudioEffectModel;
class AudioInterceptorNode;
class AudioNodeInput;
class GainNode;
class LevelAnalyzerNode;
class RealtimeAudioDestinationNode;
class RestoreContextProvider;
class UserPrefs;

class AudioContext : public oqk::MetaTypeFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::AudioEffectModel* effectModel READ effectModel CONSTANT)
    Q_PROPERTY(int outputAudioSourceCount READ outputAudioSourceCount CONSTANT)

public:
    static constexpr int kSourceCount = 8;

    // Without an engine context (no audio platform yet) the graph is empty
    // and the provider answers empty settings until setEngineContext().
    AudioContext(blink::AudioContext* audioContext, base::RepeatingClosure saveClosure,
        RestoreContextProvider* restoreContextProvider, QObject* parent);
    ~AudioContext() override;

    // Builds the graph in `audioContext` (the platform's, once its audio
    // exists); a context that has one already is a broken invariant.
    void setEngineContext(blink::AudioContext* audioContext);

    void Initialize(UserPrefs* userPrefs);
    // The preferences Initialize() was given, or null before it ran.
    UserPrefs* userPrefs() const { return m_userPrefs; }

    // The effects the user can insert, the built-in kinds first.
    AudioEffectModel* effectModel() const { return m_effectModel; }
    blink::AudioContext* impl() const { return m_engineContext; }
    bool hasGraph() const { return m_engineContext != nullptr; }
    int outputAudioSourceCount() const { return kSourceCount; }
    // The nodes the context always parents: destination, monitor gain and
    // the eight analyzer and interceptor pairs.
    int builtinNodeCount() const { return hasGraph() ? 2 * kSourceCount + 2 : 0; }

    Q_INVOKABLE Orvo::AudioNode* get(int index) const;
    Q_INVOKABLE QList<Orvo::AudioNode*> items() const;
    // The effect factory; null without a parent or for a kind that is not
    // an effect.
    Q_INVOKABLE Orvo::AudioNode* addAudioNode(
        Orvo::AudioNode::NodeType nodeType, const QString& effectId, QObject* parent);
    Q_INVOKABLE Orvo::LevelAnalyzerNode* analyzerNode(OutputAudioTrackSource::Source source) const;
    AudioInterceptorNode* interceptorNode(OutputAudioTrackSource::Source source) const;
    AudioNodeInput* monitorInput() const;

    // Ramps the monitor output gain to `level` (clamped to 0..1) over
    // `milliseconds`, continuing from where a running fade has got to.
    void fadeMonitorOutputTo(float level, int milliseconds);
    // The level the monitor holds when no fade runs, and the duration the
    // last fade asked for.
    float monitorOutputLevel() const { return m_monitorLevel; }
    int lastFadeMilliseconds() const { return m_lastFadeMilliseconds; }

    scoped_refptr<OutputAudioTrackSourceProvider> outputAudioTrackSourceProvider() const;
    AudioSourceSettings GetSettingsForAudioSource(OutputAudioTrackSource::Source source) const;
    // The user's name of a source; the default names until names are kept
    // in the preferences.
    static QString DefaultTrackName(OutputAudioTrackSource::Source source);

private:
    class ProviderImpl;
    struct SourceNodes
    {
        AudioInterceptorNode* interceptor;
        LevelAnalyzerNode* analyzer;
    };

    double engineTime() const;

    blink::AudioContext* m_engineContext = nullptr;
    base::RepeatingClosure m_saveClosure;
    RestoreContextProvider* const m_restoreContextProvider;
    scoped_refptr<ProviderImpl> m_provider;
    AudioEffectModel* m_effectModel = nullptr;
    oqk::QObjectTreeModel* m_treeModel = nullptr;
    oqk::TreeToTableModel* m_tableModel = nullptr;
    std::vector<SourceNodes> m_sourceNodes;
    RealtimeAudioDestinationNode* m_destination = nullptr;
    GainNode* m_monitorGain = nullptr;
    float m_monitorLevel = 1.0f;
    float m_monitorFadeTarget = 1.0f;
    std::optional<double> m_monitorFadeEnd;
    int m_lastFadeMilliseconds = 0;
    UserPrefs* m_userPrefs = nullptr;
};

} // namespace Orvo
