// Copyright Orvo Studio authors.
// The placeholder layer: carries the stored dictionary of a layer whose kind
// is missing, so it can be shown and kept.

import QtQuick
import Orvo

SceneObject {
    property var jsonStash: ({})
}
