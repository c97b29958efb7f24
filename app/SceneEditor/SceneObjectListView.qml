import QtQuick
import Orvo.SceneEditor.Keybindings
import Orvo.Theme
import Orvo.UICore as Ui

// The layer list of the focused canvas's scene, under its header "Layers".
// It tells the context keys whether it has the keyboard focus, so that
// Delete and the arrow keys act on the layers while it does.
// For now it shows how many layers the scene has, not the layers; it has no
// rows, canvas icon, menus or drag and drop.
FocusScope {
    id: root

    required property QtObject scene
    required property int canvasOrientation
    required property color canvasSelectionColor
    // The dock its add-layer menu must not open under.
    property Item dockPanel: null

    objectName: "sceneObjectListView"
    activeFocusOnTab: true

    Binding {
        target: ContextKeys
        property: "isSceneObjectListViewFocused"
        value: root.activeFocus
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.gray_900
        border.color: root.activeFocus ? root.canvasSelectionColor : "transparent"
    }

    Ui.Text {
        id: header
        x: 12
        y: 10
        text: qsTr("Layers")
        font.bold: true
    }

    Ui.Text {
        anchors { left: header.left; top: header.bottom; topMargin: 8 }
        text: qsTr("%n layer(s)", "", root.scene?.layersList?.rowCount() ?? 0)
        color: Theme.colors.gray_400
    }

    TapHandler {
        onTapped: root.forceActiveFocus()
    }
}
