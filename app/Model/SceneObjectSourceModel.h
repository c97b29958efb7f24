// Copyright Orvo Studio authors.
#pragma once

// The layer kinds of one plugin, in declaration order; owns them.
//
// Threading: main thread only.
// Ownership: held by its plugin; owns its kinds.

#include "Model/SceneObjectSource.h"
#include "oqk/qt/list_model.h"

namespace Orvo {

class SceneObjectSourceModel : public oqk::ListModel<SceneObjectSource>
{
    Q_OBJECT

public:
    explicit SceneObjectSourceModel(QObject* parent = nullptr);
    ~SceneObjectSourceModel() override;

    // The first kind whose full name equals `fullName` (case-sensitive).
    SceneObjectSource* findByFullName(const QString& fullName) const;
};

} // namespace Orvo
