// Copyright Orvo Studio authors.
#include "Core/DestroySoonHelper.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include "Core/IdentifiedObject.h"

namespace Orvo {

// static
void DestroySoonHelper::DestroySoon(QObject* object)
{
    if (!object)
        return;
    if (auto* identified = qobject_cast<IdentifiedObject*>(object))
        identified->detachIdsForDestroySoon(/*isRoot=*/true);
    const QList<QObject*> descendants = object->findChildren<QObject*>();
    for (QObject* descendant : descendants) {
        if (auto* identified = qobject_cast<IdentifiedObject*>(descendant))
            identified->detachIdsForDestroySoon(/*isRoot=*/false);
    }
    object->deleteLater();
}

} // namespace Orvo
