// Copyright Orvo Studio authors.
#pragma once

// The tracks routed to one output audio track source: those whose output
// tracks hold the source's bit and that are not a disabled layer's track.
// Follows changes of the tracks' routing and enabled state by itself.
//
// Threading: main thread only.
// Ownership: owned by the audio context model; the track list outlives it.

#include <QtCore/QSortFilterProxyModel>

namespace Orvo {

class AudioTrackModel;

class AudioTracksForOutputTrackModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    AudioTracksForOutputTrackModel(AudioTrackModel* tracks, int outputTrackFlag, QObject* parent);
    ~AudioTracksForOutputTrackModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const int m_flag;
};

} // namespace Orvo
