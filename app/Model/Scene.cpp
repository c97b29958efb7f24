// Copyright Orvo Studio authors.
#include "Model/Scene.h"

#include <QtCore/QStringListModel>

namespace Orvo {

Scene::Scene(base::UnguessableToken id, QObject* parent)
    : Item(id, parent)
    , m_layers(new QStringListModel(this))
{
}

Scene::~Scene() = default;

QAbstractItemModel* Scene::layers() const { return m_layers; }

} // namespace Orvo
