// Copyright Orvo Studio authors.
#include "Backend/BrowserDeviceDebugModel.h"

namespace Orvo {

BrowserDeviceDebugModel::BrowserDeviceDebugModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

BrowserDeviceDebugModel::~BrowserDeviceDebugModel() = default;

int BrowserDeviceDebugModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return 0;
}

QVariant BrowserDeviceDebugModel::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
