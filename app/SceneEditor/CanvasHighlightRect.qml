import QtQuick
import Orvo.Theme

// A white frame that fades out over 1200 ms; the manipulation layer keeps a
// pool of them to flash revealed layers and reuses one once it hides.
Rectangle {
    id: root

    property real viewPortScale: 1
    readonly property alias fadeAnim: fade

    visible: false
    opacity: 0
    color: "transparent"
    border.color: Theme.colors.white
    // Three screen pixels at any zoom.
    border.width: 3 / root.viewPortScale

    NumberAnimation {
        id: fade
        target: root
        property: "opacity"
        from: 1.0
        to: 0.0
        duration: 1200
        onStopped: root.visible = false
    }
}
