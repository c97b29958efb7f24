// Copyright Orvo Studio authors.
#pragma once

// The list of video capture devices with their per-device settings, fed by
// the device provider (the system service).
//
// Answers an empty list that remembers its device provider until cameras,
// their settings and their storage exist.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; does not own the provider.

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>

namespace Orvo {

class System;

class VideoCaptureDeviceListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VideoCaptureDeviceListModel(QObject* parent);
    ~VideoCaptureDeviceListModel() override;

    void registerDeviceProvider(System* provider);
    System* deviceProvider() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // A stored per-device setting changed.
    void settingsChanged();

private:
    QPointer<System> m_deviceProvider;
};

} // namespace Orvo
