// Copyright Orvo Studio authors.
#include "Model/VerticalScenesModel.h"

#include "Model/ScenesModel.h"

namespace Orvo {

VerticalScenesModel::VerticalScenesModel(const QSizeF& size, ScenesModel* landscape, QObject* parent)
    : ScenesModelBase(size, parent)
    , m_landscape(landscape)
{
}

VerticalScenesModel::~VerticalScenesModel() = default;

} // namespace Orvo
