import QtQuick
import QtQuick.Controls
import Orvo.SceneEditor.Keybindings
import Orvo.Theme
import Orvo.UICore as Ui

// The step before going live: a frameless tool window over the main window
// titled "Review and go live", whose button asks its owner to go live.
// Hides on Escape, when the settings dialog opens and when the stream
// starts.
// For now it shows only its title and the go-live button: no outputs to
// choose, no stream data, titles or categories.
Window {
    id: root

    // The session whose outputs it watches; null means none.
    required property QtObject session

    signal goLiveRequested()

    function showAndCenter() {
        const owner = root.transientParent
        if (owner) {
            root.x = owner.x + (owner.width - root.width) / 2
            root.y = owner.y + (owner.height - root.height) / 2
        }
        root.show()
        root.raise()
        root.requestActivate()
    }

    objectName: "goLiveReviewDialog"
    title: qsTr("Review and go live")
    flags: Qt.Tool | Qt.FramelessWindowHint
    modality: Qt.NonModal
    width: 720
    height: 240
    color: Theme.colors.gray_900

    Binding {
        target: ContextKeys
        property: "isGoLiveReviewDialogVisible"
        value: root.visible
    }
    Connections {
        target: ContextKeys
        function onIsSettingsDialogVisibleChanged() {
            if (ContextKeys.isSettingsDialogVisible && root.visible)
                root.close()
        }
        function onIsStreamingChanged() {
            if (ContextKeys.isStreaming && root.visible)
                root.close()
        }
    }

    Shortcut {
        sequence: "Escape"
        onActivated: root.close()
    }

    Ui.Text {
        objectName: "goLiveReviewTitle"
        x: 24
        y: 24
        text: root.title
        font.pixelSize: 18
        font.bold: true
    }

    SessionGoLiveButton {
        objectName: "goLiveNowButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        session: root.session
        labelText: qsTr("Go live now")
        _implicitWidth: 148
        onClicked: {
            root.goLiveRequested()
            root.close()
        }
    }
}
