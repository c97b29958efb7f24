// Copyright Orvo Studio authors.
#pragma once

// Which audio track plays in which scene, and at what gain: one row per
// landscape scene, one column per audio track, with the tracks' user gain
// and mute in the header cells.
//
// An empty table over the landscape list and the track list it is given
// (both empty themselves); it routes, stores and migrates nothing yet.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it; does not
// own the two lists, which must outlive it.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

#include "Model/Audio/AudioTrackModel.h"
#include "Model/ScenesModel.h"

namespace Orvo {

class AudioTrackSceneMatrixModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    AudioTrackSceneMatrixModel(ScenesModel* scenes, AudioTrackModel* tracks);
    ~AudioTrackSceneMatrixModel() override;

    ScenesModel* scenes() const { return m_scenes; }
    AudioTrackModel* tracks() const { return m_tracks; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPointer<ScenesModel> m_scenes;
    QPointer<AudioTrackModel> m_tracks;
};

} // namespace Orvo
