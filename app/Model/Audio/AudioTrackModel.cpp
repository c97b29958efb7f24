// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTrackModel.h"

namespace Orvo {

AudioTrackModel::AudioTrackModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

AudioTrackModel::~AudioTrackModel() = default;

void AudioTrackModel::RemoveAll() { }

int AudioTrackModel::rowCount(const QModelIndex&) const { return 0; }

QVariant AudioTrackModel::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
