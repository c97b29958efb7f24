// Copyright Orvo Studio authors.
#pragma once

// The developer window's list of the shared offscreen browser devices, one
// row per device of the browser device manager's debug snapshot.
//
// Answers an empty list until browser sources exist.
//
// Threading: main thread only.
// Ownership: a QObject child of `parent` (the session).

#include <QtCore/QAbstractListModel>

namespace Orvo {

class BrowserDeviceDebugModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit BrowserDeviceDebugModel(QObject* parent);
    ~BrowserDeviceDebugModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace Orvo
