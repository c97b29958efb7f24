// Copyright Orvo Studio authors.
#include "Model/ScenesModelBase.h"

namespace Orvo {

ScenesModelBase::ScenesModelBase(const QSizeF& sceneSize, QObject* parent)
    : QAbstractListModel(parent)
    , m_sceneSize(sceneSize)
{
}

ScenesModelBase::~ScenesModelBase() = default;

int ScenesModelBase::rowCount(const QModelIndex&) const { return 0; }

Scene* ScenesModelBase::get(int) const { return nullptr; }

QVariant ScenesModelBase::data(const QModelIndex&, int) const { return {}; }

} // namespace Orvo
