// Copyright Orvo Studio authors.
// Scene templates and widget sources added to the session.
//
// No scene templates or widget layer kind exist yet, so a template adds no
// scene (null), never adopts the only scene, and a widget source makes no
// layer (null); each says so in the log.

#include <QtCore/QVariantMap>

#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Session.h"
#include "base/logging.h"

namespace Orvo {

Scene* Session::addTemplate(const QVariantMap&, bool, bool)
{
    LOG(WARNING) << "Scene templates are unavailable.";
    return nullptr;
}

bool Session::templateAdoptsOnlyScene() { return false; }

SceneObject* Session::createWidgetSource(const QString&)
{
    LOG(WARNING) << "Widget sources are unavailable.";
    return nullptr;
}

} // namespace Orvo
