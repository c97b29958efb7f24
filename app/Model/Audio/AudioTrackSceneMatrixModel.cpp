// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTrackSceneMatrixModel.h"

#include "Model/Audio/AudioTrackModel.h"
#include "Model/ScenesModel.h"

namespace Orvo {

AudioTrackSceneMatrixModel::AudioTrackSceneMatrixModel(ScenesModel* scenes, AudioTrackModel* tracks)
    : QAbstractTableModel(nullptr)
    , m_scenes(scenes)
    , m_tracks(tracks)
{
}

AudioTrackSceneMatrixModel::~AudioTrackSceneMatrixModel() = default;

int AudioTrackSceneMatrixModel::rowCount(const QModelIndex&) const { return 0; }

int AudioTrackSceneMatrixModel::columnCount(const QModelIndex&) const { return 0; }

QVariant AudioTrackSceneMatrixModel::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
