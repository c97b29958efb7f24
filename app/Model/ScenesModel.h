// Copyright Orvo Studio authors.
#pragma once

// The landscape scene list of the session.
//
// It holds scenes and its current scene; storing and restoring the list
// with the session file does not exist yet.
//
// Threading: main thread only.
// Ownership: a QObject child of the session.

#include <memory>

#include <QtCore/QSizeF>

#include "Model/ScenesModelBase.h"
#include "base/functional/callback.h"

namespace Orvo {

class RestoreContextProvider;

class ScenesModel : public ScenesModelBase
{
    Q_OBJECT

public:
    ScenesModel(const QSizeF& size, base::RepeatingClosure saveClosure,
        RestoreContextProvider* restoreContextProvider, QObject* parent);
    ~ScenesModel() override;

    // A new scene of this list: the list's save closure and restore-context
    // provider, no parent yet.
    std::unique_ptr<Scene> CreateScene(base::UnguessableToken id) const;
};

} // namespace Orvo
