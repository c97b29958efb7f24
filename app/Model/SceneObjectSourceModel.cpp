// Copyright Orvo Studio authors.
#include "Model/SceneObjectSourceModel.h"

namespace Orvo {

SceneObjectSourceModel::SceneObjectSourceModel(QObject* parent)
    : oqk::ListModel<SceneObjectSource>(parent)
{
}

SceneObjectSourceModel::~SceneObjectSourceModel() = default;

SceneObjectSource* SceneObjectSourceModel::findByFullName(const QString& fullName) const
{
    for (int row = 0; row < count(); ++row) {
        const SceneObjectSource* kind = GetItemAt(row);
        if (kind->fullName() == fullName)
            return const_cast<SceneObjectSource*>(kind);
    }
    return nullptr;
}

} // namespace Orvo
