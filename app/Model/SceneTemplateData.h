// Copyright Orvo Studio authors.
#pragma once

// A scene template from the template catalogue, checked and turned into the
// stored form of a scene that Scene::loadParsedSceneTemplateData fills an
// empty scene from.
//
// Templates are outside input. Parsing takes out every identifier (of the
// scene, of its layers at all depths and of their effects), so that the
// layers get fresh ones and a foreign identifier can neither collide with
// one in use nor name a different object; and it takes out the local file
// a text layer would read ("filePath", "isTextFromFile"): only the user
// points a layer at a file.
//
// Threading: any; it touches no object.

#include <optional>

#include <QtCore/QVariantMap>

#include "base/values.h"

namespace Orvo {

struct SceneTemplateData
{
    base::Value::Dict sceneDict;
    // Layer entries at all depths.
    int layerCount = 0;

    // Null, with an error logged, for data that is not an object, has no
    // layers under "childItems" or has malformed layer entries.
    static std::optional<SceneTemplateData> Parse(const QVariantMap& data);
};

} // namespace Orvo
