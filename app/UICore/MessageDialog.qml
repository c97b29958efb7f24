import QtQuick
import QtQuick.Controls

// A message to the user floating over a window, with an accept button, a
// reject button or both; Dialogs.openMessageDialog opens it.
// Least form: an in-window dialog; the pooled dialog window of its own comes
// with the UI popups and dialogs.
Dialog {
    id: root

    property string message
    // An empty text leaves the button out.
    property string acceptText: "Ok"
    property string rejectText: ""
    property var acceptedCallback: null
    property var rejectedCallback: null

    anchors.centerIn: parent
    margins: 0
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(480, parent ? parent.width - 40 : 480)

    onAccepted: if (root.acceptedCallback) root.acceptedCallback()
    onRejected: if (root.rejectedCallback) root.rejectedCallback()
    onClosed: root.destroy()

    // As the content item the label takes the dialog's available width, so
    // its wrapped height follows that width instead of feeding it.
    contentItem: Label {
        objectName: "messageText"
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "acceptButton"
            visible: root.acceptText !== ""
            text: root.acceptText
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "rejectButton"
            visible: root.rejectText !== ""
            text: root.rejectText
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
