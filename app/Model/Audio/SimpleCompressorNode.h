// Copyright Orvo Studio authors.
#pragma once

// The "Compressor" effect: the engine's compressor with its six parameters,
// and a sidechain input whose signal drives the detector. The sidechain
// source is another track, chosen by the user and stored by its identifier;
// its final signal (its mute node's output) feeds the sidechain input. With
// nothing connected there the detector follows the main input.
//
// Guarantees: a node never keys on its own track, nor on a track that this
// node feeds (that would close a loop in the graph). A stored source track
// that is not in the track list yet is linked as soon as it is added.
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports; the source track is only
// watched.

#include <optional>

#include <QtCore/QPointer>

#include "Model/Audio/AudioNode.h"

Q_MOC_INCLUDE("Model/Audio/AudioTrack.h")

Q_MOC_INCLUDE("Model/Audio/AudioNodeInput.h")
Q_MOC_INCLUDE("Model/Audio/AudioNodeOutput.h")

namespace Orvo {

class AudioNodeInput;
class AudioNodeOutput;
class AudioTrack;

class SimpleCompressorNode : public AudioNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::AudioNodeInput* input READ input CONSTANT)
    Q_PROPERTY(Orvo::AudioNodeInput* sidechainInput READ sidechainInput CONSTANT)
    Q_PROPERTY(Orvo::AudioNodeOutput* output READ output CONSTANT)
    Q_PROPERTY(float threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(float knee READ knee WRITE setKnee NOTIFY kneeChanged)
    Q_PROPERTY(float ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    Q_PROPERTY(float attack READ attack WRITE setAttack NOTIFY attackChanged)
    Q_PROPERTY(float release READ release WRITE setRelease NOTIFY releaseChanged)
    Q_PROPERTY(float outputGain READ outputGain WRITE setOutputGain NOTIFY outputGainChanged)
    Q_PROPERTY(Orvo::AudioTrack* sidechainTrack READ sidechainTrack WRITE setSidechainTrack NOTIFY
            sidechainTrackChanged)

public:
    SimpleCompressorNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit SimpleCompressorNode(QObject* parent);
    ~SimpleCompressorNode() override;

    AudioNodeInput* input() const { return m_input; }
    AudioNodeInput* sidechainInput() const { return m_sidechainInput; }
    AudioNodeOutput* output() const { return m_output; }

    float threshold() const { return m_threshold; }
    float knee() const { return m_knee; }
    float ratio() const { return m_ratio; }
    float attack() const { return m_attack; }
    float release() const { return m_release; }
    float outputGain() const { return m_outputGain; }
    void setThreshold(float value);
    void setKnee(float value);
    void setRatio(float value);
    void setAttack(float value);
    void setRelease(float value);
    void setOutputGain(float value);

    AudioTrack* sidechainTrack() const;
    // Null clears the choice. The node's own track, and a track that this
    // node feeds, are refused.
    void setSidechainTrack(AudioTrack* track);

    QJsonObject schema() const override;
    QString defaultBaseName() const override { return QStringLiteral("Compressor"); }

signals:
    void thresholdChanged();
    void kneeChanged();
    void ratioChanged();
    void attackChanged();
    void releaseChanged();
    void outputGainChanged();
    void sidechainTrackChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    AudioTrack* ownTrack() const;
    // Whether the audio of this node reaches `track`'s mute node.
    bool feeds(AudioTrack* track) const;
    void tryReconnectSidechain();
    void clearSidechainTrack();
    void startPendingSidechainResolve();
    void resolvePendingSidechainTrack();
    void stopPendingSidechainResolve();
    void clearSidechainTrackId();

    AudioNodeInput* m_input;
    AudioNodeInput* m_sidechainInput;
    AudioNodeOutput* m_output;
    float m_threshold = -24.0f;
    float m_knee = 0.0f;
    float m_ratio = 12.0f;
    float m_attack = 0.003f;
    float m_release = 0.25f;
    float m_outputGain = 0.0f;
    QPointer<AudioTrack> m_sidechainTrack;
    std::optional<base::UnguessableToken> m_sidechainTrackId;
    bool m_relinkPending = false;
    QMetaObject::Connection m_trackDestroyedConnection;
    QMetaObject::Connection m_rowsInsertedConnection;
    QMetaObject::Connection m_modelResetConnection;
};

} // namespace Orvo
