// Copyright Orvo Studio authors.
#pragma once

// The developer window's list of shared system and application audio
// captures, one row per entry of the capture audio manager's debug snapshot.
//
// Answers an empty list until screen and audio capture exist.
//
// Threading: main thread only.
// Ownership: a QObject child of `parent` (the session).

#include <QtCore/QAbstractListModel>

namespace Orvo {

class CaptureAudioDebugModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CaptureAudioDebugModel(QObject* parent);
    ~CaptureAudioDebugModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace Orvo
