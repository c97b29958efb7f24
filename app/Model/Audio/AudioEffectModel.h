// Copyright Orvo Studio authors.
#pragma once

// The effects a user can insert into a track's chain: the built-in kinds
// and, once plug-ins are hosted, one entry per plug-in class found. The
// effect picker filters it by type and sorts it by name; the audio context
// makes a node from an entry's type and id.
//
// Plug-in classes are not looked for yet: the catalogue holds the entries
// it is given.
//
// Threading: main thread only.
// Ownership: owned by the audio context.

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioNode.h"

namespace Orvo {

class AudioEffectModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct ModelItem
    {
        QString name;
        AudioNode::NodeType type;
        QString id;
        QString category;
    };
    enum Role { NameRole = 257, TypeRole, IdRole, CategoryRole, TypeNameRole };

    explicit AudioEffectModel(QObject* parent = nullptr);
    ~AudioEffectModel() override;

    // Appends entries; an entry without an id is named by its name.
    void addEffects(QList<ModelItem>&& items);
    int count() const { return static_cast<int>(m_entries.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<ModelItem> m_entries;
};

} // namespace Orvo
