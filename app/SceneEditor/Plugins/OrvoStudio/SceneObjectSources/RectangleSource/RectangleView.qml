// Copyright Orvo Studio authors.
// Draws a rectangle layer: its fill and border.

import QtQuick

Rectangle {
    id: root

    required property QtObject sceneObject

    color: root.sceneObject.backgroundColorEnabled ? root.sceneObject.backgroundColor : "transparent"
    border.width: root.sceneObject.borderColorEnabled ? root.sceneObject.borderWidth : 0
    border.color: root.sceneObject.borderColor
    radius: 0
}
