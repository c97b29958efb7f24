// Copyright Orvo Studio authors.
#include "Model/Audio/CaptureAudioDebugModel.h"

namespace Orvo {

CaptureAudioDebugModel::CaptureAudioDebugModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

CaptureAudioDebugModel::~CaptureAudioDebugModel() = default;

int CaptureAudioDebugModel::rowCount(const QModelIndex&) const { return 0; }

QVariant CaptureAudioDebugModel::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
