// Copyright Orvo Studio authors.
#include "Backend/AudioTracksForOutputTrackModel.h"

#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackModel.h"

namespace Orvo {

AudioTracksForOutputTrackModel::AudioTracksForOutputTrackModel(
    AudioTrackModel* tracks, int outputTrackFlag, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_flag(outputTrackFlag)
{
    setFilterRole(AudioTrackModel::OutputTracksRole);
    setSourceModel(tracks);
    connect(tracks, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(AudioTrackModel::IsEnabledRole))
                invalidateFilter();
        });
}

AudioTracksForOutputTrackModel::~AudioTracksForOutputTrackModel() = default;

bool AudioTracksForOutputTrackModel::filterAcceptsRow(
    int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    auto* track = index.data(AudioTrackModel::TrackRole).value<AudioTrack*>();
    if (!track)
        return false;
    return (track->outputTracks().toInt() & m_flag) && (!track->isAssociated() || track->enabled());
}

} // namespace Orvo
