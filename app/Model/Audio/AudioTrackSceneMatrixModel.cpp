// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTrackSceneMatrixModel.h"

#include <algorithm>
#include <numeric>

#include <QtCore/QJsonObject>

#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/ScenesModel.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

using Role = AudioTrackSceneMatrixModel::Roles;
constexpr int kStoredVersion = 1;
// Scene changes and track events fade; edits apply at once.
constexpr int kTransitionMs = 500;

constexpr int R(Role role) { return static_cast<int>(role); }

QEasingCurve::Type EasingFor(const AudioTrack::TransitionValues& values)
{
    if (values.startingGain == 0 && values.toGain != 0)
        return QEasingCurve::InQuart;
    if (values.startingGain != 0 && values.toGain == 0)
        return QEasingCurve::OutQuart;
    return QEasingCurve::InOutQuart;
}

// Moves elements [start, end] in front of the element at `destination`, as
// Qt's move signals mean it.
template <typename T> void MoveBlock(std::vector<T>& items, int start, int end, int destination)
{
    CHECK(end >= start) << "source_end >= source_start";
    if (destination > end)
        std::rotate(items.begin() + start, items.begin() + end + 1, items.begin() + destination);
    else
        std::rotate(items.begin() + destination, items.begin() + start, items.begin() + end + 1);
}

std::optional<AudioTrackSceneMatrixModel::DrivenState> DrivenStateFromDict(
    const base::Value::Dict* dict)
{
    if (!dict)
        return std::nullopt;
    std::optional<double> gain = dict->FindDouble("drivenStateGain");
    std::optional<bool> muted = dict->FindBool("drivenStateMuted");
    if (!gain || !muted)
        return std::nullopt;
    return AudioTrackSceneMatrixModel::DrivenState { std::clamp(*gain, 0.0, 1.0), *muted };
}

std::optional<base::UnguessableToken> IdFrom(const base::Value::Dict& dict, const char* key)
{
    std::optional<base::UnguessableToken> id = base::ValueToUnguessableToken(dict.Find(key));
    if (!id || id->is_empty())
        return std::nullopt;
    return id;
}

} // namespace

base::Value::Dict AudioTrackSceneMatrixModel::DrivenState::StoreToDict() const
{
    base::Value::Dict dict;
    dict.Set("drivenStateGain", gain);
    dict.Set("drivenStateMuted", muted);
    return dict;
}

AudioTrackSceneMatrixModel::AudioTrackSceneMatrixModel(ScenesModel* scenes, AudioTrackModel* tracks)
    : QAbstractTableModel(nullptr)
    , m_scenes(scenes)
    , m_tracks(tracks)
{
    CHECK(scenes && tracks) << "the matrix needs both lists";
    ScenesModelBase* s = scenes;
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(s, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) {
            for (int row = last; row >= first; --row)
                emplaceRow(m_scenes->GetItemAt(row), first);
            endInsertRows();
        });
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(
        s, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            endRemoveRows();
        });
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this,
        [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
            beginMoveRows({}, start, end, {}, destination);
        });
    connect(s, &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
            MoveBlock(m_rows, start, end, destination);
            endMoveRows();
        });
    connect(s, &QAbstractItemModel::modelReset, this, &AudioTrackSceneMatrixModel::rebuild);
    connect(s, &ScenesModelBase::currentSceneChangedFrom, this,
        &AudioTrackSceneMatrixModel::handleCurrentSceneChanged);

    connect(tracks, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(tracks, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) {
            for (int column = last; column >= first; --column)
                emplaceHeader(m_tracks->get(column), first);
            for (Row& row : m_rows) {
                for (int column = last; column >= first; --column) {
                    Cell cell;
                    cell.track = m_tracks->get(column);
                    cell.trackId = cell.track->id();
                    int highest = -1;
                    for (const Cell& other : row.cells)
                        highest = std::max(highest, other.position);
                    cell.position = highest + 1;
                    takePendingCell(row.sceneId, cell);
                    row.cells.insert(row.cells.begin() + first, std::move(cell));
                }
            }
            endInsertColumns();
        });
    connect(tracks, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(tracks, &QAbstractItemModel::rowsRemoved, this,
        [this](const QModelIndex&, int first, int last) {
            for (int column = first; column <= last; ++column)
                disconnectHeader(m_headers[column]);
            m_headers.erase(m_headers.begin() + first, m_headers.begin() + last + 1);
            for (Row& row : m_rows)
                row.cells.erase(row.cells.begin() + first, row.cells.begin() + last + 1);
            endRemoveColumns();
        });
    connect(tracks, &QAbstractItemModel::rowsAboutToBeMoved, this,
        [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
            beginMoveColumns({}, start, end, {}, destination);
        });
    connect(tracks, &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
            MoveBlock(m_headers, start, end, destination);
            for (Row& row : m_rows)
                MoveBlock(row.cells, start, end, destination);
            endMoveColumns();
        });
    connect(tracks, &QAbstractItemModel::modelReset, this, &AudioTrackSceneMatrixModel::rebuild);
    beginResetModel();
    rebuild();
    endResetModel();
}

AudioTrackSceneMatrixModel::~AudioTrackSceneMatrixModel()
{
    for (Header& header : m_headers)
        disconnectHeader(header);
}

ScenesModel* AudioTrackSceneMatrixModel::scenes() const
{
    return static_cast<ScenesModel*>(m_scenes.data());
}

void AudioTrackSceneMatrixModel::rebuild()
{
    const bool resetting = !m_headers.empty() || !m_rows.empty();
    if (resetting)
        beginResetModel();
    for (Header& header : m_headers)
        disconnectHeader(header);
    m_headers.clear();
    m_rows.clear();
    for (int column = 0; column < m_tracks->count(); ++column)
        emplaceHeader(m_tracks->get(column), column);
    for (int row = 0; row < m_scenes->count(); ++row)
        emplaceRow(m_scenes->GetItemAt(row), row);
    if (resetting)
        endResetModel();
}

void AudioTrackSceneMatrixModel::emplaceRow(Scene* scene, int position)
{
    CHECK(static_cast<int>(m_rows.size()) >= position) << "table_data_.size() >= position";
    Row row { scene->GetID(), scene, {} };
    row.cells.reserve(m_headers.size());
    for (size_t i = 0; i < m_headers.size(); ++i) {
        Cell cell;
        cell.trackId = m_headers[i].trackId;
        cell.track = m_headers[i].track;
        cell.position = static_cast<int>(i);
        takePendingCell(row.sceneId, cell);
        row.cells.push_back(std::move(cell));
    }
    m_rows.insert(m_rows.begin() + position, std::move(row));
}

void AudioTrackSceneMatrixModel::emplaceHeader(AudioTrack* track, int position)
{
    CHECK(static_cast<int>(m_headers.size()) >= position) << "header_data_.size() >= position";
    Header header;
    header.trackId = track->id();
    header.track = track;
    header.driven = DrivenState { track->storedUserGain(), track->storedIsMuted() };
    QPointer<AudioTrack> weak = track;
    header.connections.push_back(connect(track, &AudioTrack::stateChanged, this, [this, weak] {
        if (weak)
            handleTrackStateChanged(weak);
    }));
    header.connections.push_back(connect(track, &AudioTrack::enabledChanged, this, [this, weak] {
        if (weak)
            transitionAudioTrackGainToNewComputedGain(
                weak, AudioTrack::TransitionReason::EnabledChange);
    }));
    header.connections.push_back(connect(track, &AudioTrack::globalChanged, this, [this, weak] {
        if (weak)
            transitionAudioTrackGainToNewComputedGain(
                weak, AudioTrack::TransitionReason::GlobalChange);
    }));
    if (m_pendingHeaders) {
        auto it = std::find_if(m_pendingHeaders->begin(), m_pendingHeaders->end(),
            [&](const auto& entry) { return entry.first == header.trackId; });
        if (it != m_pendingHeaders->end()) {
            header.driven = it->second;
            m_pendingHeaders->erase(it);
        }
    }
    m_headers.insert(m_headers.begin() + position, std::move(header));
}

void AudioTrackSceneMatrixModel::disconnectHeader(Header& header)
{
    for (const QMetaObject::Connection& connection : header.connections)
        disconnect(connection);
    header.connections.clear();
}

void AudioTrackSceneMatrixModel::takePendingCell(const base::UnguessableToken& sceneId, Cell& cell)
{
    if (!m_pendingRows)
        return;
    for (auto row = m_pendingRows->begin(); row != m_pendingRows->end(); ++row) {
        if (row->sceneId != sceneId)
            continue;
        auto it = std::find_if(row->cells.begin(), row->cells.end(),
            [&](const PendingCell& pending) { return pending.trackId == cell.trackId; });
        if (it == row->cells.end())
            return;
        cell.linked = it->linked;
        cell.unlinked = it->unlinked;
        cell.position = it->position;
        row->cells.erase(it);
        if (row->cells.empty())
            m_pendingRows->erase(row);
        return;
    }
}

int AudioTrackSceneMatrixModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AudioTrackSceneMatrixModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QHash<int, QByteArray> AudioTrackSceneMatrixModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert({ { R(Role::Name), "name" }, { R(Role::IdString), "idString" },
        { R(Role::isAssociated), "isAssociated" }, { R(Role::Gain), "gain" },
        { R(Role::Muted), "muted" }, { R(Role::Scene), "scene" }, { R(Role::Track), "track" },
        { R(Role::Linked), "linked" }, { R(Role::Position), "position" } });
    return names;
}

int AudioTrackSceneMatrixModel::rowForScene(const Scene* scene) const
{
    if (!scene)
        return -1;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].sceneId == scene->GetID())
            return static_cast<int>(row);
    }
    return -1;
}

int AudioTrackSceneMatrixModel::columnForAudioTrack(const AudioTrack* track) const
{
    if (!track)
        return -1;
    for (size_t column = 0; column < m_headers.size(); ++column) {
        if (m_headers[column].track == track || m_headers[column].trackId == track->id())
            return static_cast<int>(column);
    }
    return -1;
}

QModelIndex AudioTrackSceneMatrixModel::indexForSceneAndTrack(
    Scene* scene, AudioTrack* audio_track) const
{
    const int row = rowForScene(scene);
    const int column = columnForAudioTrack(audio_track);
    return row < 0 || column < 0 ? QModelIndex() : index(row, column);
}

int AudioTrackSceneMatrixModel::layerRow(const AudioTrack* track) const
{
    if (!track || !track->isAssociated() || track->global())
        return -1;
    SceneObject* layer = track->associatedSceneObject();
    Scene* scene = layer ? layer->scene() : nullptr;
    ScenesModelBase* list = scene ? scene->scenesModel() : nullptr;
    if (!list)
        return -1;
    for (int row = 0; row < list->count(); ++row) {
        if (list->GetItemAt(row) == scene)
            return row;
    }
    return -1;
}

QVariant AudioTrackSceneMatrixModel::headerValue(const Header& header, int role) const
{
    AudioTrack* track = header.track;
    switch (role) {
    case Qt::DisplayRole:
    case R(Role::Name):
        return track ? track->name() : QString();
    case R(Role::IdString):
        return QString::fromStdString(base::UnguessableTokenToValue(header.trackId).GetString());
    case R(Role::isAssociated):
        return track && track->isAssociated();
    case R(Role::Gain):
        return header.driven.gain;
    case R(Role::Muted):
        return header.driven.muted;
    case R(Role::Scene): {
        SceneObject* layer = track ? track->associatedSceneObject() : nullptr;
        return QVariant::fromValue(layer ? layer->scene() : nullptr);
    }
    case R(Role::Track):
        return QVariant::fromValue(track);
    case R(Role::Position):
        return -1;
    default:
        return {};
    }
}

QVariant AudioTrackSceneMatrixModel::headerData(
    int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return headerValue(m_headers[section], role);
}

QVariant AudioTrackSceneMatrixModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Cell& cell = m_rows[index.row()].cells[index.column()];
    if (role == R(Role::Position))
        return cell.position;
    if (cell.linked && role != R(Role::Scene) && role != R(Role::Linked))
        return headerValue(m_headers[index.column()], role);
    const int layer = layerRow(cell.track);
    if (layer >= 0 && layer != index.row() && layer < rowCount())
        return data(this->index(layer, index.column()), role);
    switch (role) {
    case R(Role::Gain):
        CHECK(cell.unlinked) << "an unlinked cell has its state";
        return cell.unlinked->gain;
    case R(Role::Muted):
        CHECK(cell.unlinked) << "an unlinked cell has its state";
        return cell.unlinked->muted;
    case R(Role::Scene):
        return QVariant::fromValue(m_rows[index.row()].scene.data());
    case R(Role::Linked):
        return cell.linked;
    default:
        return headerValue(m_headers[index.column()], role);
    }
}

void AudioTrackSceneMatrixModel::emitColumnChanged(
    int column, const QList<int>& roles, bool onlyLinked)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (!onlyLinked || m_rows[row].cells[column].linked)
            emit dataChanged(index(row, column), index(row, column), roles);
    }
}

bool AudioTrackSceneMatrixModel::setHeaderData(
    int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    Header& header = m_headers[section];
    AudioTrack* track = header.track;
    if (role == Qt::DisplayRole || role == R(Role::Name)) {
        if (track)
            track->setName(value.toString());
    } else if (role == R(Role::Gain)) {
        bool ok = false;
        const double gain = value.toDouble(&ok);
        if (!ok)
            return false;
        header.driven.gain = std::clamp(gain, 0.0, 1.0);
        if (track) {
            track->setStoredUserGain(header.driven.gain);
            int duration = 0;
            track->transitionAudioGainTo(computeTransitionValuesForCurrentScene(section, duration),
                0, QEasingCurve::Linear, AudioTrack::TransitionReason::UserGain);
        }
    } else if (role == R(Role::Muted)) {
        if (!value.canConvert<bool>())
            return false;
        header.driven.muted = value.toBool();
        if (track) {
            track->setStoredIsMuted(header.driven.muted);
            int duration = 0;
            track->transitionAudioGainTo(computeTransitionValuesForCurrentScene(section, duration),
                0, QEasingCurve::Linear, AudioTrack::TransitionReason::UserMute);
        }
    } else {
        return false;
    }
    emit headerDataChanged(Qt::Horizontal, section, section);
    emitColumnChanged(section, { role }, /*onlyLinked=*/layerRow(track) < 0);
    return true;
}

bool AudioTrackSceneMatrixModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    Cell& cell = m_rows[index.row()].cells[index.column()];
    if (role == R(Role::Position)) {
        bool ok = false;
        const int position = value.toInt(&ok);
        if (!ok || position == cell.position)
            return false;
        cell.position = position;
        emit dataChanged(index, index, { role });
        return true;
    }
    const bool cellRole = role == R(Role::Linked)
        || ((role == R(Role::Gain) || role == R(Role::Muted)) && !cell.linked);
    if (!cellRole)
        return setHeaderData(index.column(), Qt::Horizontal, value, role);
    AudioTrack* track = cell.track;
    const int layer = layerRow(track);
    if (layer >= 0 && layer != index.row())
        return setData(this->index(layer, index.column()), value, role);

    QList<int> changed { role };
    int duration = 0;
    if (role == R(Role::Gain)) {
        bool ok = false;
        const double gain = value.toDouble(&ok);
        if (!ok)
            return false;
        cell.unlinked->gain = std::clamp(gain, 0.0, 1.0);
        if (track) {
            track->setStoredUserGain(cell.unlinked->gain);
            track->transitionAudioGainTo(
                computeTransitionValuesForCurrentScene(index.column(), duration), 0,
                QEasingCurve::Linear, AudioTrack::TransitionReason::UserGain);
        }
    } else if (role == R(Role::Muted)) {
        if (!value.canConvert<bool>())
            return false;
        cell.unlinked->muted = value.toBool();
        if (track) {
            track->setStoredIsMuted(cell.unlinked->muted);
            track->transitionAudioGainTo(
                computeTransitionValuesForCurrentScene(index.column(), duration), 0,
                QEasingCurve::Linear, AudioTrack::TransitionReason::UserMute);
        }
    } else {
        if (!value.canConvert<bool>())
            return false;
        cell.linked = value.toBool();
        RecordInteraction(u"audioTrackLinkChanged", QJsonObject { { "linked", cell.linked } });
        const DrivenState& header = m_headers[index.column()].driven;
        if (!cell.linked && !cell.unlinked)
            cell.unlinked = header;
        if (cell.unlinked) {
            if (cell.unlinked->muted != header.muted)
                changed.append(R(Role::Muted));
            if (cell.unlinked->gain != header.gain)
                changed.append(R(Role::Gain));
        }
        transitionAudioTrackGainToNewComputedGain(track, AudioTrack::TransitionReason::LinkChange);
    }
    if (layer >= 0)
        emitColumnChanged(index.column(), changed, /*onlyLinked=*/false);
    else
        emit dataChanged(index, index, changed);
    return true;
}

bool AudioTrackSceneMatrixModel::setAudioTrackData(
    AudioTrack* audio_track, const QVariant& value, int role, const QString& umaSource)
{
    const int column = columnForAudioTrack(audio_track);
    if (column < 0)
        return false;
    if (role == R(Role::Muted) && !umaSource.isEmpty() && value.canConvert<bool>())
        RecordInteraction(value.toBool() ? u"audioTrackMuted" : u"audioTrackUnmuted",
            QJsonObject {
                { "type", audio_track->typeStringForUma() }, { "umaSource", umaSource } });
    const int row = rowForScene(m_scenes->currentScene());
    if (row >= 0)
        return setData(index(row, column), value, role);
    return setHeaderData(column, Qt::Horizontal, value, role);
}

void AudioTrackSceneMatrixModel::copySceneSettingsToOtherScene(int sourceRow, int destinationRow)
{
    if (sourceRow < 0 || sourceRow >= rowCount() || destinationRow < 0
        || destinationRow >= rowCount())
        return;
    const Row& source = m_rows[sourceRow];
    Row& destination = m_rows[destinationRow];
    CHECK(source.cells.size() == destination.cells.size())
        << "source_row_data.column_data.size() == destination_row_data.column_data.size()";
    for (size_t column = 0; column < source.cells.size(); ++column) {
        destination.cells[column].linked = source.cells[column].linked;
        destination.cells[column].unlinked = source.cells[column].unlinked;
        destination.cells[column].position = source.cells[column].position;
    }
    if (columnCount() > 0)
        emit dataChanged(index(destinationRow, 0), index(destinationRow, columnCount() - 1), {});
}

void AudioTrackSceneMatrixModel::copyTrackSettingsToOtherTrack(
    int sourceColumn, int destinationColumn)
{
    if (sourceColumn < 0 || sourceColumn >= columnCount() || destinationColumn < 0
        || destinationColumn >= columnCount())
        return;
    m_headers[destinationColumn].driven = m_headers[sourceColumn].driven;
    emit headerDataChanged(Qt::Horizontal, destinationColumn, destinationColumn);
    for (int row = 0; row < rowCount(); ++row) {
        Cell& destination = m_rows[row].cells[destinationColumn];
        destination.linked = m_rows[row].cells[sourceColumn].linked;
        destination.unlinked = m_rows[row].cells[sourceColumn].unlinked;
        emit dataChanged(index(row, destinationColumn), index(row, destinationColumn),
            { R(Role::Linked), R(Role::Gain), R(Role::Muted) });
    }
}

AudioTrack::TransitionValues AudioTrackSceneMatrixModel::computeTransitionValuesForCurrentScene(
    int column, int& durationMs) const
{
    CHECK(column >= 0 && column < columnCount()) << "Transitioning an unkown audio track.";
    const Header& header = m_headers[column];
    AudioTrack* track = header.track;
    CHECK(track) << "audio_track";
    const int current = rowForScene(m_scenes->currentScene());
    DrivenState state = header.driven;
    bool layerIsCurrent = false;
    const int layer = layerRow(track);
    if (current >= 0 && track->global()) {
        const Cell& cell = m_rows[current].cells[column];
        if (!cell.linked && cell.unlinked)
            state = *cell.unlinked;
    } else if (layer >= 0 && layer < rowCount()) {
        layerIsCurrent = layer == current;
        const Cell& cell = m_rows[layer].cells[column];
        if (!cell.linked && cell.unlinked)
            state = *cell.unlinked;
    }
    AudioTrack::TransitionValues values;
    values.startingGain = track->actualGain();
    values.startingUserGain = track->animatedUserGain();
    const bool mutedNow = track->actualIsMuted();
    if (track->enabled() && (track->global() || layerIsCurrent)) {
        values.toGain = values.finishedGain = state.gain;
        values.toUserGain = values.finishedUserGain = state.gain;
        values.finishedMuted = state.muted;
        if (!mutedNow && state.muted)
            values.toGain = 0;
        else if (mutedNow && !state.muted)
            values.startingGain = 0;
    } else {
        values.toGain = values.finishedGain = 0;
        values.toUserGain = values.finishedUserGain = state.gain;
        values.finishedMuted = state.muted;
    }
    if (track->state() != AudioTrack::State::Started) {
        values.finishedGain = 0;
        durationMs = 0;
    }
    values.startingMuted = mutedNow && values.finishedMuted;
    return values;
}

void AudioTrackSceneMatrixModel::transitionAudioTrackGainToNewComputedGain(
    AudioTrack* track, AudioTrack::TransitionReason reason)
{
    const int column = columnForAudioTrack(track);
    if (!track || column < 0)
        return;
    int duration = kTransitionMs;
    const AudioTrack::TransitionValues values
        = computeTransitionValuesForCurrentScene(column, duration);
    track->transitionAudioGainTo(values, duration, EasingFor(values), reason);
}

void AudioTrackSceneMatrixModel::handleCurrentSceneChanged()
{
    for (const Header& header : m_headers) {
        CHECK(header.track) << "a column's track is alive";
        transitionAudioTrackGainToNewComputedGain(
            header.track, AudioTrack::TransitionReason::SceneChange);
    }
}

void AudioTrackSceneMatrixModel::handleTrackStateChanged(AudioTrack* track)
{
    if (track->previousState() == AudioTrack::State::Started
        || track->state() == AudioTrack::State::Started)
        transitionAudioTrackGainToNewComputedGain(track, AudioTrack::TransitionReason::StateChange);
}

void AudioTrackSceneMatrixModel::storeTo(base::Value::Dict& dict) const
{
    dict.Set("version", kStoredVersion);
    base::Value::List headers;
    for (const Header& header : m_headers) {
        base::Value::Dict entry;
        entry.Set("audioTrackId", base::UnguessableTokenToValue(header.trackId));
        entry.Set("linkedState", header.driven.StoreToDict());
        headers.Append(std::move(entry));
    }
    dict.Set("headerData", std::move(headers));
    base::Value::List rows;
    for (const Row& row : m_rows) {
        base::Value::Dict entry;
        entry.Set("sceneId", base::UnguessableTokenToValue(row.sceneId));
        entry.Set("trackCount", static_cast<int>(row.cells.size()));
        base::Value::List cells;
        for (const Cell& cell : row.cells) {
            base::Value::Dict stored;
            stored.Set("audioTrackId", base::UnguessableTokenToValue(cell.trackId));
            stored.Set("linked", cell.linked);
            stored.Set("position", cell.position);
            if (!cell.linked && cell.unlinked)
                stored.Set("unlinkedState", cell.unlinked->StoreToDict());
            cells.Append(std::move(stored));
        }
        entry.Set("cellData", std::move(cells));
        rows.Append(std::move(entry));
    }
    dict.Set("tableData", std::move(rows));
}

void AudioTrackSceneMatrixModel::restoreFrom(
    scoped_refptr<streamcore::RestoreContext>, const base::Value::Dict& dict)
{
    m_pendingHeaders.emplace();
    if (const base::Value::List* headers = dict.FindList("headerData")) {
        for (const base::Value& entry : *headers) {
            const base::Value::Dict* header = entry.GetIfDict();
            if (!header)
                continue;
            std::optional<base::UnguessableToken> id = IdFrom(*header, "audioTrackId");
            std::optional<DrivenState> state = DrivenStateFromDict(header->FindDict("linkedState"));
            if (id && state)
                m_pendingHeaders->emplace_back(*id, *state);
        }
    }
    m_pendingRows.emplace();
    if (const base::Value::List* rows = dict.FindList("tableData")) {
        for (const base::Value& entry : *rows) {
            const base::Value::Dict* row = entry.GetIfDict();
            std::optional<base::UnguessableToken> sceneId
                = row ? IdFrom(*row, "sceneId") : std::nullopt;
            const base::Value::List* cells = row ? row->FindList("cellData") : nullptr;
            if (!sceneId || !cells)
                continue;
            PendingRow pending { *sceneId, {} };
            for (const base::Value& stored : *cells) {
                const base::Value::Dict* cell = stored.GetIfDict();
                std::optional<base::UnguessableToken> trackId
                    = cell ? IdFrom(*cell, "audioTrackId") : std::nullopt;
                if (!trackId)
                    continue;
                PendingCell pendingCell;
                pendingCell.trackId = *trackId;
                pendingCell.linked = cell->FindBool("linked").value_or(true);
                pendingCell.unlinked = DrivenStateFromDict(cell->FindDict("unlinkedState"));
                pendingCell.position = cell->FindInt("position").value_or(0);
                // An unlinked cell without its own state follows the track.
                if (!pendingCell.linked && !pendingCell.unlinked)
                    pendingCell.linked = true;
                pending.cells.push_back(std::move(pendingCell));
            }
            m_pendingRows->push_back(std::move(pending));
        }
    }
}

} // namespace Orvo
