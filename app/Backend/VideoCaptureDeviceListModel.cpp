// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureDeviceListModel.h"

#include "Backend/System.h"

namespace Orvo {

VideoCaptureDeviceListModel::VideoCaptureDeviceListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

VideoCaptureDeviceListModel::~VideoCaptureDeviceListModel() = default;

void VideoCaptureDeviceListModel::registerDeviceProvider(System* provider)
{
    m_deviceProvider = provider;
}

System* VideoCaptureDeviceListModel::deviceProvider() const { return m_deviceProvider; }

int VideoCaptureDeviceListModel::rowCount(const QModelIndex&) const { return 0; }

QVariant VideoCaptureDeviceListModel::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
