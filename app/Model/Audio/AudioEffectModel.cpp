// Copyright Orvo Studio authors.
#include "Model/Audio/AudioEffectModel.h"

#include <QtCore/QMetaEnum>

namespace Orvo {

AudioEffectModel::AudioEffectModel(QObject* parent)
    : QAbstractListModel(parent)
{
    m_entries.reserve(8);
    connect(this, &QAbstractItemModel::rowsInserted, this, &AudioEffectModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &AudioEffectModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &AudioEffectModel::countChanged);
}

AudioEffectModel::~AudioEffectModel() = default;

void AudioEffectModel::addEffects(QList<ModelItem>&& items)
{
    if (items.isEmpty())
        return;
    beginInsertRows({}, count(), count() + static_cast<int>(items.size()) - 1);
    for (ModelItem& item : items) {
        if (item.id.isEmpty())
            item.id = item.name;
        m_entries.append(std::move(item));
    }
    endInsertRows();
}

int AudioEffectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AudioEffectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const ModelItem& item = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case TypeRole:
        return QVariant::fromValue(item.type);
    case IdRole:
        return item.id;
    case CategoryRole:
        return item.category;
    case TypeNameRole:
        return QString::fromLatin1(
            QMetaEnum::fromType<AudioNode::NodeType>().valueToKey(static_cast<int>(item.type)));
    default:
        return {};
    }
}

QHash<int, QByteArray> AudioEffectModel::roleNames() const
{
    return { { NameRole, "name" }, { TypeRole, "type" }, { IdRole, "id" },
        { CategoryRole, "category" }, { TypeNameRole, "typeName" } };
}

} // namespace Orvo
