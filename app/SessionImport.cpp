// Copyright Orvo Studio authors.
// Import of the newest OBS Studio scene collection into the session.
//
// No importer exists yet, so the session never offers an import and a
// request to start one does nothing (the menu and the prompt ask
// canImportOBSSceneCollection() first). The end of an import already lets go
// of the importer.

#include "Session.h"

#include "Core/DestroySoonHelper.h"
#include "Importer.h"

namespace Orvo {

bool Session::canImportOBSSceneCollection()
{
    return false;
}

void Session::ImportLastModifiedOBSSceneCollection() { }

void Session::handleImportFinished(bool)
{
    Importer* finished = m_importer.get();
    if (!finished)
        return;
    m_importer.reset();
    DestroySoonHelper::DestroySoon(finished);
    emit importerChanged();
}

} // namespace Orvo
