// Copyright Orvo Studio authors.
// The property editor of the placeholder layer: nothing to edit.

import QtQuick

Item {
    id: root

    required property QtObject sceneObject
}
