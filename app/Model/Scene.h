// Copyright Orvo Studio authors.
#pragma once

// One scene of a canvas: a named, identified item whose children are the
// scene's layers, at the canvas size.
//
// layers() answers an empty list model until the layer tree model exists;
// the scene's own keys (transitions, selection) and crash checkpoints are
// not stored yet: it stores and restores as an item.
//
// Threading: main thread only.
// Ownership: owned by its scene list (or by whoever holds it outside one).

#include <QtCore/QAbstractItemModel>

#include "Model/Item.h"

class QStringListModel;

namespace Orvo {

class Scene : public Item
{
    Q_OBJECT

public:
    explicit Scene(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~Scene() override;

    // The scene's layer tree; row 0 is the top-most layer.
    QAbstractItemModel* layers() const;

private:
    QStringListModel* const m_layers;
};

} // namespace Orvo
