// Copyright Orvo Studio authors.
#pragma once

// The ordered list of the session's audio tracks. While a track is in the
// list the list owns it (its QObject child, natively owned for QML); taking
// it out hands it back to the caller.
//
// The session's list is reachable as Current() while it lives, so that
// effect nodes restored from a file can find tracks they refer to.
//
// Threading: main thread only.
// Ownership: a QObject child of the audio context model; owns the tracks in
// it.

#include <memory>

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "base/unguessable_token.h"

namespace Orvo {

class AudioTrack;

class AudioTrackModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Managed by AudioContextModel")

public:
    enum Role { NameRole = 257, IsAssociatedRole, IsEnabledRole, OutputTracksRole, TrackRole };

    explicit AudioTrackModel(QObject* parent);
    ~AudioTrackModel() override;

    // The list of the session's audio context model, or null.
    static AudioTrackModel* Current();
    // Makes this the list Current() answers (null clears it).
    static void SetCurrent(AudioTrackModel* model);
    // Whether the session is restoring its tracks.
    bool isRestoring() const { return m_restoring; }
    void setRestoring(bool restoring) { m_restoring = restoring; }

    AudioTrack* Append(std::unique_ptr<AudioTrack> track);
    AudioTrack* InsertAt(int row, std::unique_ptr<AudioTrack> track);
    std::unique_ptr<AudioTrack> TakeItemAt(int row);
    void RemoveAll();

    Q_INVOKABLE Orvo::AudioTrack* get(int index) const;
    Q_INVOKABLE QList<Orvo::AudioTrack*> items() const { return m_tracks; }
    Q_INVOKABLE int indexOf(const Orvo::AudioTrack* track) const;
    int indexOf(const base::UnguessableToken& id) const;
    // Moves the track at `from` so that its final row is `to`.
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE Orvo::AudioTrack* getTrackById(const QString& idString) const;
    QPointer<AudioTrack> getTrackById(const base::UnguessableToken& id) const;
    int count() const { return static_cast<int>(m_tracks.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void modelDirtied();

private:
    void emitRowChanged(AudioTrack* track, int role);

    QList<AudioTrack*> m_tracks;
    bool m_restoring = false;
};

} // namespace Orvo
