// Copyright Orvo Studio authors.
#include "Core/DestroySoonHelper.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include "Model/Effect.h"
#include "Model/Object.h"

namespace Orvo {

// static
void DestroySoonHelper::DestroySoon(QObject* object)
{
    if (!object)
        return;
    if (auto* model_object = qobject_cast<Object*>(object)) {
        model_object->m_destroySoonCalled = true;
        model_object->onDetachIdRequired();
    } else if (auto* effect = qobject_cast<Effect*>(object)) {
        effect->DetachID();
    }
    // Descendants are not marked: they are deleted with their ancestor.
    const QList<Object*> objects = object->findChildren<Object*>();
    for (Object* descendant : objects)
        descendant->onDetachIdRequired();
    const QList<Effect*> effects = object->findChildren<Effect*>();
    for (Effect* descendant : effects)
        descendant->DetachID();
    object->deleteLater();
}

} // namespace Orvo
