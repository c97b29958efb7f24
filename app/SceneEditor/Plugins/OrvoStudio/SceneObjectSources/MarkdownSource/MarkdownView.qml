// Copyright Orvo Studio authors.
// Draws a Markdown layer's text as Markdown.

import QtQuick

Rectangle {
    id: root

    required property QtObject sceneObject

    color: root.sceneObject.backgroundColorEnabled ? root.sceneObject.backgroundColor : "transparent"

    Text {
        anchors.fill: parent
        text: root.sceneObject.isTextFromFile ? root.sceneObject.fileText : root.sceneObject.text
        textFormat: Text.MarkdownText
        color: root.sceneObject.foregroundColorEnabled ? root.sceneObject.foregroundColor : "transparent"
        font.pixelSize: root.sceneObject.pixelSize
        font.weight: root.sceneObject.fontWeight
        font.italic: root.sceneObject.isItalic
    }
}
