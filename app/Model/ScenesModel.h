// Copyright Orvo Studio authors.
#pragma once

// The landscape scene list of the session: the main canvas's scenes, its
// transition (made with the list), adding a scene under a unique name,
// moving one, removing all, and the list's stored form ("scenes" of the
// session dictionary: one scene dictionary with its "id" per row).
//
// Guarantees: RemoveAll announces rows from the last to the first inside
// one removal, so a list that follows this one by row (the portrait list)
// can drop its row i while i still names the same scene. A restore skips
// elements that are not dictionaries and scenes whose identifier is
// already in the list, each with an error record; it never stops.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; owns its scenes and its
// transition. Borrows the restore-context provider, which outlives it.

#include <memory>

#include <QtCore/QSizeF>

#include "Model/ScenesModelBase.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/values.h"
#include "streamcore/restore_context.h"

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

    Scene* AppendImpl(std::unique_ptr<Scene> scene);
    // A new scene at the end, named "Scene" or "Scene N" so that no scene of
    // the list shares its name. The current scene stays.
    Q_INVOKABLE Orvo::Scene* addScene();
    // Moves the scene at `from` before the row `to` (Qt's convention);
    // anything that would not change the order does nothing.
    Q_INVOKABLE void move(int from, int to);
    // Deletes every scene (soon) and gives the canvas a default transition.
    void RemoveAll();

    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list);
    void storeTo(base::Value::List& list) const;
};

} // namespace Orvo
