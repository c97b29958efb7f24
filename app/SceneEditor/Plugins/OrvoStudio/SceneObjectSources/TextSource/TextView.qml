// Copyright Orvo Studio authors.
// Draws a text layer's text as plain text.

import QtQuick

Rectangle {
    id: root

    required property QtObject sceneObject

    color: root.sceneObject.backgroundColorEnabled ? root.sceneObject.backgroundColor : "transparent"
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label

        anchors.fill: parent
        text: root.sceneObject.isTextFromFile ? root.sceneObject.fileText : root.sceneObject.text
        textFormat: Text.PlainText
        color: root.sceneObject.foregroundColorEnabled ? root.sceneObject.foregroundColor : "transparent"
        font.family: root.sceneObject.fontFamily
        font.pixelSize: root.sceneObject.pixelSize
        font.weight: root.sceneObject.fontWeight
        font.italic: root.sceneObject.isItalic
    }
}
