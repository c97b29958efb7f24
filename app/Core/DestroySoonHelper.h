// Copyright Orvo Studio authors.
#pragma once

// Deferred destruction of model objects. DestroySoon withdraws at once the
// identifiers of the object and of every model object and effect beneath it,
// then asks Qt to delete the object on a later turn of the event loop. From
// the moment it returns no identifier of that subtree resolves, although the
// objects live until the event loop deletes them; so undo commands and
// lookups never reach an object on its way out, and the same identifiers may
// be registered again by a re-created object.
//
// Threading: main thread only.

class QObject;

namespace Orvo {

class DestroySoonHelper
{
public:
    // Null is ignored.
    static void DestroySoon(QObject* object);
};

} // namespace Orvo
