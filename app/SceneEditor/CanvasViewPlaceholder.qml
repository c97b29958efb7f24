import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// Stands in for a canvas view in the canvas area until the canvas views
// exist: it takes the focus by click and by tab like them and offers their
// interface (`controller`, `scene`, `sceneEditorViewControl`), but draws no
// canvas, has no selection, cropping or zoom, and its view control does
// nothing.
FocusScope {
    id: root

    required property QtObject controller
    required property QtObject sceneRenderer
    required property color selectionColor
    readonly property QtObject scene: root.controller?.scene ?? null
    readonly property QtObject sceneEditorViewControl: QtObject {
        function fitCanvas() {}
        function zoomIn() {}
        function zoomOut() {}
    }

    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: root.activeFocus ? root.selectionColor : "transparent"
    }

    TapHandler {
        onTapped: root.forceActiveFocus(Qt.MouseFocusReason)
    }
}
