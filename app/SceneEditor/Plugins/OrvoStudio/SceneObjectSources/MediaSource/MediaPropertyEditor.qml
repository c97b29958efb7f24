// Copyright Orvo Studio authors.
// The property editor of the "Media source" kind: empty until the inspector's
// content pages exist.

import QtQuick

Item {
    id: root

    required property QtObject sceneObject
}
