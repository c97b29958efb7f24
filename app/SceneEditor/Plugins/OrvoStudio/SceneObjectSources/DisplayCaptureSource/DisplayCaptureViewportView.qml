// Copyright Orvo Studio authors.
// The canvas controls of the "Display capture" kind: none until its editor
// exists.

import QtQuick

Item {
    id: root

    required property QtObject sceneObject
}
