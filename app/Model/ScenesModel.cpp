// Copyright Orvo Studio authors.
#include "Model/ScenesModel.h"

#include <utility>

namespace Orvo {

ScenesModel::ScenesModel(const QSizeF& size, base::RepeatingClosure saveClosure,
                         RestoreContextProvider* restoreContextProvider, QObject* parent)
    : ScenesModelBase(size, parent)
    , m_saveClosure(std::move(saveClosure))
    , m_restoreContextProvider(restoreContextProvider)
{
}

ScenesModel::~ScenesModel() = default;

void ScenesModel::setScenesSize(const QSizeF& size) { m_sceneSize = size; }

} // namespace Orvo
