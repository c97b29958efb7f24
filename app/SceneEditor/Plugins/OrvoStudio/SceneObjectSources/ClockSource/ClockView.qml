// Copyright Orvo Studio authors.
// Draws a clock layer: its face and hands at the current time.

import QtQuick

Item {
    id: root

    required property QtObject sceneObject
    property date now: new Date()

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        gradient: Gradient {
            GradientStop { position: 0; color: root.sceneObject.faceGradient1 }
            GradientStop { position: 1; color: root.sceneObject.faceGradient2 }
        }
    }

    Repeater {
        model: [
            { turn: (root.now.getHours() % 12 + root.now.getMinutes() / 60) / 12, length: 0.25, thickness: 6 },
            { turn: root.now.getMinutes() / 60, length: 0.38, thickness: 4 },
            { turn: root.now.getSeconds() / 60, length: 0.42, thickness: 2 },
        ]
        delegate: Rectangle {
            required property var modelData

            x: root.width / 2 - width / 2
            y: root.height / 2 - height
            width: modelData.thickness
            height: Math.min(root.width, root.height) * modelData.length
            color: "#202020"
            transformOrigin: Item.Bottom
            rotation: modelData.turn * 360
        }
    }

    Timer {
        interval: root.sceneObject.displayMillisecondHand ? 50 : 1000
        running: true
        repeat: true
        onTriggered: root.now = new Date()
    }
}
