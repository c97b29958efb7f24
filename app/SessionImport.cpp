// Copyright Orvo Studio authors.
// Import of the newest OBS Studio scene collection into the session.
//
// Least form: no importer exists yet, so the session never offers an import
// and a request to start one does nothing (the menu and the prompt ask
// canImportOBSSceneCollection() first).

#include "Session.h"

namespace Orvo {

bool Session::canImportOBSSceneCollection()
{
    return false;
}

void Session::ImportLastModifiedOBSSceneCollection() { }

} // namespace Orvo
