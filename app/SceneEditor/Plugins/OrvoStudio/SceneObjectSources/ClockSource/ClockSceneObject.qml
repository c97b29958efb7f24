// Copyright Orvo Studio authors.
// The layer of the "Clock" kind: its own properties, saved and restored.

import QtQuick
import Orvo

SceneObject {
    id: root

    property color faceGradient1: "#ffffff"
    property color faceGradient2: "#d0d0d0"
    property bool displayMillisecondHand: false

    onSaveRequested: function(store) {
        store.set("faceGradient1", root.faceGradient1)
        store.set("faceGradient2", root.faceGradient2)
        store.set("displayMillisecondHand", root.displayMillisecondHand)
    }
    onRestoreRequested: function(store) {
        const faceGradient1 = store.getColor("faceGradient1")
        if (faceGradient1 !== null)
            root.faceGradient1 = faceGradient1
        const faceGradient2 = store.getColor("faceGradient2")
        if (faceGradient2 !== null)
            root.faceGradient2 = faceGradient2
        const displayMillisecondHand = store.getBoolean("displayMillisecondHand")
        if (displayMillisecondHand !== null)
            root.displayMillisecondHand = displayMillisecondHand
    }
}
