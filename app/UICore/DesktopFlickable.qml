import QtQuick

// A flickable for desktop pointers: the wheel and attached scroll bars move
// its content, a press never drags it. Presses are left to the items beneath
// unless `draggingEnabled`, when the flickable takes them and reports them in
// `pressed`.
Flickable {
    id: root

    property bool draggingEnabled: false
    readonly property bool pressed: pointerArea.pressed

    interactive: false
    boundsBehavior: Flickable.StopAtBounds

    MouseArea {
        id: pointerArea

        // On the flickable itself, below its content.
        parent: root
        anchors.fill: parent
        z: -1
        acceptedButtons: root.draggingEnabled ? Qt.LeftButton : Qt.NoButton
        onWheel: wheel => {
            const maxY = Math.max(0, root.contentHeight - root.height)
            const maxX = Math.max(0, root.contentWidth - root.width)
            const dy = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 8 * 2
            const dx = wheel.pixelDelta.x !== 0 ? wheel.pixelDelta.x : wheel.angleDelta.x / 8 * 2
            const y = Math.max(0, Math.min(maxY, root.contentY - dy))
            const x = Math.max(0, Math.min(maxX, root.contentX - dx))
            wheel.accepted = y !== root.contentY || x !== root.contentX
            root.contentY = y
            root.contentX = x
        }
    }
}
