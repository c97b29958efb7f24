import QtQuick
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings
import Orvo.Theme
import Orvo.UICore as Ui

// The audio mixer panel. It never changes `collapsed` itself: its collapse
// button proposes the opposite, a click on the collapsed panel proposes
// expanding. Declares the default binding of the add-track command.
// For now it shows its header only: no tracks, meters or effects.
FocusScope {
    id: root

    required property bool collapsed

    signal proposeCollapseChanged(bool proposedCollapsed)

    readonly property list<Orvo.KeyBinding> _keybindings: [
        Orvo.KeyBinding {
            commandName: "orvo.mixerView.audioTrack.addAudioTrackAction"
            source: "System"
            when: root.activeFocus
        }
    ]

    objectName: "mixerView"

    Component.onCompleted: KeybindingsRegistry.registerDefaultKb(root._keybindings[0])

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.gray_900
    }

    TapHandler {
        enabled: root.collapsed
        onTapped: root.proposeCollapseChanged(false)
    }

    Ui.Text {
        x: 12
        y: 12
        text: qsTr("Audio Mixer")
        font.bold: true
    }

    Ui.Button {
        objectName: "collapseButton"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        text: root.collapsed ? "\u25B4" : "\u25BE"
        toolTipText: root.collapsed ? qsTr("Expand audio mixer") : qsTr("Collapse audio mixer")
        onClicked: root.proposeCollapseChanged(!root.collapsed)
    }
}
