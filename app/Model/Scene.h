// Copyright Orvo Studio authors.
#pragma once

// One scene of a canvas: a named, identified tree of layers at the canvas
// size.
//
// Identity, name and an empty layer tree (layers() has no rows); no layers,
// geometry, transitions or stored form yet.
//
// Threading: main thread only.
// Ownership: owned by its scene list (or by whoever holds it outside one).

#include <QtCore/QAbstractItemModel>

#include "Model/Object.h"

class QStringListModel;

namespace Orvo {

class Scene : public Object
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
