// Copyright Orvo Studio authors.
#include "Model/ScenesModel.h"

#include <utility>

#include "Model/Scene.h"

namespace Orvo {

ScenesModel::ScenesModel(const QSizeF& size, base::RepeatingClosure saveClosure,
    RestoreContextProvider* restoreContextProvider, QObject* parent)
    : ScenesModelBase(size, std::move(saveClosure), restoreContextProvider, parent)
{
}

ScenesModel::~ScenesModel() = default;

std::unique_ptr<Scene> ScenesModel::CreateScene(base::UnguessableToken id) const
{
    return std::unique_ptr<Scene>(
        Scene::Create(m_dirtyCallback, m_restoreContextProvider, id, nullptr));
}

} // namespace Orvo
