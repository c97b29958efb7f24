import QtQuick
import QtQuick.Controls
import Orvo.UICore as Ui

// Makes the window behave modally while one system dialog (file, folder) is
// shown: an invisible modal popup that opens `dialog` once it has opened and
// closes when the dialog is accepted or rejected. The window is not darkened,
// but nothing behind the dialog takes input.
// Opened without a dialog it warns, rejects and closes at once, so the window
// is never left blocked with nothing to answer.
Ui.PopupBase {
    id: root

    required property var dialog

    signal accepted()
    signal rejected()

    modal: true
    closePolicy: Popup.NoAutoClose
    background: Item {}

    Overlay.modal: Item {}
    Overlay.onPressed: root.forceActiveFocus()

    onOpened: {
        if (!root.dialog) {
            console.warn("ModalDialogWrapper: opened without a dialog; rejecting")
            root.rejected()
            root.close()
            return
        }
        root.dialog.open()
    }

    Connections {
        target: root.dialog
        ignoreUnknownSignals: true

        function onAccepted() {
            root.accepted()
            root.close()
        }

        function onRejected() {
            root.rejected()
            root.close()
        }
    }
}
