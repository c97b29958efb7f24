// Copyright Orvo Studio authors.
// Frames the placeholder layer in red and names the kind that is missing.

import QtQuick

Rectangle {
    id: root

    required property QtObject sceneObject
    readonly property var meta: root.sceneObject.jsonStash.meta || ({})

    color: "transparent"
    border.color: "red"
    border.width: 2

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: "red"
        text: (root.meta.pluginName || "") + "\n" + (root.meta.pluginPath || "") + "\n"
              + (root.meta.sceneObjectSourceName || "")
    }
}
