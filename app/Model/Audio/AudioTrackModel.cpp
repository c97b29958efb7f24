// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTrackModel.h"

#include <QtQml/QQmlEngine>

#include "Model/Audio/AudioTrack.h"
#include "base/check.h"
#include "base/json/values_util.h"

namespace Orvo {

namespace {

QPointer<AudioTrackModel>& CurrentModel()
{
    static QPointer<AudioTrackModel> model;
    return model;
}

void WarnOutOfBounds(int row, int count)
{
    qWarning("Index (%d) is out of bounds [0, %d]", row, count);
}

} // namespace

AudioTrackModel::AudioTrackModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

AudioTrackModel::~AudioTrackModel() = default;

// static
AudioTrackModel* AudioTrackModel::Current() { return CurrentModel(); }

// static
void AudioTrackModel::SetCurrent(AudioTrackModel* model) { CurrentModel() = model; }

AudioTrack* AudioTrackModel::Append(std::unique_ptr<AudioTrack> track)
{
    return InsertAt(count(), std::move(track));
}

AudioTrack* AudioTrackModel::InsertAt(int row, std::unique_ptr<AudioTrack> track)
{
    if (row < 0 || row > count()) {
        WarnOutOfBounds(row, count());
        return nullptr;
    }
    AudioTrack* raw = track.release();
    raw->setParent(this);
    QQmlEngine::setObjectOwnership(raw, QQmlEngine::CppOwnership);
    beginInsertRows({}, row, row);
    m_tracks.insert(row, raw);
    endInsertRows();
    connect(raw, &Object::nameChanged, this, [this, raw] { emitRowChanged(raw, NameRole); });
    connect(raw, &AudioTrack::outputTracksChanged, this,
        [this, raw] { emitRowChanged(raw, OutputTracksRole); });
    connect(raw, &AudioTrack::enabledChanged, this,
        [this, raw] { emitRowChanged(raw, IsEnabledRole); });
    return raw;
}

std::unique_ptr<AudioTrack> AudioTrackModel::TakeItemAt(int row)
{
    CHECK(row >= 0 && row < count()) << "taking a track at a row it is not in";
    beginRemoveRows({}, row, row);
    AudioTrack* track = m_tracks.takeAt(row);
    disconnect(track, nullptr, this, nullptr);
    endRemoveRows();
    track->setParent(nullptr);
    CHECK(QQmlEngine::objectOwnership(track) == QQmlEngine::CppOwnership)
        << "Object ownership should be CppOwnership before returning to caller";
    return std::unique_ptr<AudioTrack>(track);
}

void AudioTrackModel::RemoveAll()
{
    if (m_tracks.isEmpty())
        return;
    beginRemoveRows({}, 0, count() - 1);
    const QList<AudioTrack*> tracks = std::exchange(m_tracks, {});
    for (AudioTrack* track : tracks)
        disconnect(track, nullptr, this, nullptr);
    endRemoveRows();
    for (AudioTrack* track : tracks) {
        track->setParent(nullptr);
        QQmlEngine::setObjectOwnership(track, QQmlEngine::CppOwnership);
        track->destroySoon();
    }
}

AudioTrack* AudioTrackModel::get(int index) const
{
    if (index < 0 || index >= count()) {
        WarnOutOfBounds(index, count());
        return nullptr;
    }
    return m_tracks[index];
}

int AudioTrackModel::indexOf(const AudioTrack* track) const
{
    return static_cast<int>(m_tracks.indexOf(const_cast<AudioTrack*>(track)));
}

int AudioTrackModel::indexOf(const base::UnguessableToken& id) const
{
    for (int row = 0; row < count(); ++row) {
        if (m_tracks[row]->id() == id)
            return row;
    }
    return -1;
}

void AudioTrackModel::move(int from, int to)
{
    if (from == to)
        return;
    if (from < 0 || from >= count()) {
        qWarning() << "Invalid from index to move: " << from;
        return;
    }
    if (to < 0 || to > count()) {
        qWarning() << "Invalid to index to move: " << to;
        return;
    }
    // `to` is the final row: the notification and the list agree on it.
    // Qt's destination for a downward move is the row in front of which the
    // track lands, one past its final row.
    const int finalRow = std::min(to, count() - 1);
    if (finalRow == from)
        return;
    beginMoveRows({}, from, from, {}, finalRow > from ? finalRow + 1 : finalRow);
    m_tracks.move(from, finalRow);
    endMoveRows();
}

AudioTrack* AudioTrackModel::getTrackById(const QString& idString) const
{
    const base::Value text(idString.toStdString());
    std::optional<base::UnguessableToken> id = base::ValueToUnguessableToken(text);
    if (!id || id->is_empty())
        return nullptr;
    return getTrackById(*id).data();
}

QPointer<AudioTrack> AudioTrackModel::getTrackById(const base::UnguessableToken& id) const
{
    const int row = indexOf(id);
    return row < 0 ? nullptr : m_tracks[row];
}

int AudioTrackModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AudioTrackModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= count()) {
        WarnOutOfBounds(index.row(), count());
        return {};
    }
    AudioTrack* track = m_tracks[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return track->name();
    case IsAssociatedRole:
        return track->isAssociated();
    case IsEnabledRole:
        return track->enabled();
    case OutputTracksRole:
        return QVariant::fromValue(track->outputTracks());
    case TrackRole:
        return QVariant::fromValue(track);
    default:
        qWarning() << "Invalid role" << role;
        return {};
    }
}

QHash<int, QByteArray> AudioTrackModel::roleNames() const
{
    return { { NameRole, "name" }, { IsAssociatedRole, "isAssociated" },
        { IsEnabledRole, "isEnabled" }, { OutputTracksRole, "outputTracks" },
        { TrackRole, "track" } };
}

void AudioTrackModel::emitRowChanged(AudioTrack* track, int role)
{
    const int row = indexOf(track);
    if (row >= 0)
        emit dataChanged(index(row), index(row), { role });
}

} // namespace Orvo
