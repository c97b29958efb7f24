// Copyright Orvo Studio authors.
#pragma once

// Opens restore passes for model objects: the session storage implements it
// so that every pass ends by handing its collected error records to the
// session's error log. Model objects hold a borrowed pointer to it and open
// a pass of their own when an undo step restores them.
//
// Threading: main thread only.

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class RestoreContextProvider
{
public:
    virtual ~RestoreContextProvider() = default;

    // A new pass; `done` runs once the last reference to it is released.
    // Null when no pass can be opened (no session); `done` is then dropped.
    virtual scoped_refptr<streamcore::RestoreContext> createContext(base::OnceClosure done) = 0;
};

} // namespace Orvo
