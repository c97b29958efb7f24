// Copyright Orvo Studio authors.
// The layer of the "Rectangle" kind: its own properties, saved and restored.

import QtQuick
import Orvo

SceneObject {
    id: root

    property bool borderColorEnabled: false
    property bool backgroundColorEnabled: true
    property color backgroundColor: "#ffffff"
    property real borderWidth: 0
    property color borderColor: "#000000"

    onSaveRequested: function(store) {
        store.set("borderColorEnabled", root.borderColorEnabled)
        store.set("backgroundColorEnabled", root.backgroundColorEnabled)
        store.set("backgroundColor", root.backgroundColor)
        store.set("borderWidth", root.borderWidth)
        store.set("borderColor", root.borderColor)
    }
    onRestoreRequested: function(store) {
        const borderColorEnabled = store.getBoolean("borderColorEnabled")
        if (borderColorEnabled !== null)
            root.borderColorEnabled = borderColorEnabled
        const backgroundColorEnabled = store.getBoolean("backgroundColorEnabled")
        if (backgroundColorEnabled !== null)
            root.backgroundColorEnabled = backgroundColorEnabled
        const backgroundColor = store.getColor("backgroundColor")
        if (backgroundColor !== null)
            root.backgroundColor = backgroundColor
        const borderWidth = store.getNumber("borderWidth")
        if (borderWidth !== null)
            root.borderWidth = borderWidth
        const borderColor = store.getColor("borderColor")
        if (borderColor !== null)
            root.borderColor = borderColor
    }
}
