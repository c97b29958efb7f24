// Copyright Orvo Studio authors.
#pragma once

// The list of the session's audio tracks.
//
// Answers an empty list until audio tracks exist; RemoveAll() on the empty
// list changes nothing.
//
// Threading: main thread only.
// Ownership: a QObject child of the audio context model.

#include <QtCore/QAbstractListModel>

namespace Orvo {

class AudioTrackModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit AudioTrackModel(QObject* parent);
    ~AudioTrackModel() override;

    void RemoveAll();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace Orvo
