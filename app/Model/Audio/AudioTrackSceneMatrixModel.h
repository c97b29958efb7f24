// Copyright Orvo Studio authors.
#pragma once

// How every audio track sounds in every scene: one row per landscape scene,
// one column per track of the session's track list. Each column holds the
// track's own gain and mute (its driven state); each cell either follows it
// (linked) or holds the scene's own, and the track's place in that scene's
// mixer order. On every change of the current scene, and on edits and
// track events, the matrix computes each track's gain and mute and asks the
// track to run the transition.
//
// Guarantees: every row has one cell per column, cell i of every row and
// header i name the same track; rows and columns follow the two lists'
// insertions, removals and moves (a reset of either list rebuilds the
// table). Stored values restored before their scenes and tracks exist wait
// and are applied as each row and column is made.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it; borrows
// the two lists, which must outlive it.

#include <optional>
#include <vector>

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackModel.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/restore_context.h"

Q_MOC_INCLUDE("Model/Scene.h")

namespace Orvo {

class Scene;
class ScenesModel;
class ScenesModelBase;

class AudioTrackSceneMatrixModel : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Roles {
        Name = 257,
        IdString = 258,
        isAssociated = 259,
        Gain = 260,
        Muted = 261,
        Scene = 262,
        Track = 263,
        Linked = 264,
        Position = 265,
    };
    Q_ENUM(Roles)

    struct DrivenState
    {
        double gain = 1.0;
        bool muted = false;
        base::Value::Dict StoreToDict() const;
    };

    AudioTrackSceneMatrixModel(ScenesModel* scenes, AudioTrackModel* tracks);
    ~AudioTrackSceneMatrixModel() override;

    ScenesModel* scenes() const;
    AudioTrackModel* tracks() const { return m_tracks; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role) override;

    int rowForScene(const Scene* scene) const;
    int columnForAudioTrack(const AudioTrack* track) const;
    Q_INVOKABLE QModelIndex indexForSceneAndTrack(
        Orvo::Scene* scene, Orvo::AudioTrack* audio_track) const;
    // Writes a role of a track as seen in the current scene.
    Q_INVOKABLE bool setAudioTrackData(
        Orvo::AudioTrack* audio_track, const QVariant& value, int role, const QString& umaSource);
    void copySceneSettingsToOtherScene(int sourceRow, int destinationRow);
    void copyTrackSettingsToOtherTrack(int sourceColumn, int destinationColumn);

    AudioTrack::TransitionValues computeTransitionValuesForCurrentScene(
        int column, int& durationMs) const;
    void transitionAudioTrackGainToNewComputedGain(
        AudioTrack* track, AudioTrack::TransitionReason reason);

    // The stored form under the session's "audioTrackSceneMatrixSettings".
    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);

private:
    struct Header
    {
        base::UnguessableToken trackId;
        QPointer<AudioTrack> track;
        std::vector<QMetaObject::Connection> connections;
        DrivenState driven;
    };
    struct Cell
    {
        bool linked = true;
        base::UnguessableToken trackId;
        QPointer<AudioTrack> track;
        std::optional<DrivenState> unlinked;
        int position = 0;
    };
    struct Row
    {
        base::UnguessableToken sceneId;
        QPointer<Scene> scene;
        std::vector<Cell> cells;
    };
    struct PendingCell
    {
        base::UnguessableToken trackId;
        bool linked = true;
        std::optional<DrivenState> unlinked;
        int position = 0;
    };
    struct PendingRow
    {
        base::UnguessableToken sceneId;
        std::vector<PendingCell> cells;
    };

    void emplaceRow(Scene* scene, int position);
    void emplaceHeader(AudioTrack* track, int position);
    void rebuild();
    void disconnectHeader(Header& header);
    // Takes the pending stored cell of (scene, track) into `cell`.
    void takePendingCell(const base::UnguessableToken& sceneId, Cell& cell);
    QVariant headerValue(const Header& header, int role) const;
    // The row of an associated, non-global track's layer, or -1.
    int layerRow(const AudioTrack* track) const;
    void emitColumnChanged(int column, const QList<int>& roles, bool onlyLinked);
    void handleCurrentSceneChanged();
    void handleTrackStateChanged(AudioTrack* track);

    QPointer<ScenesModelBase> m_scenes;
    QPointer<AudioTrackModel> m_tracks;
    std::vector<Row> m_rows;
    std::vector<Header> m_headers;
    std::optional<std::vector<PendingRow>> m_pendingRows;
    std::optional<std::vector<std::pair<base::UnguessableToken, DrivenState>>> m_pendingHeaders;
};

} // namespace Orvo
