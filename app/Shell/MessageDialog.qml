import QtQuick
import QtQuick.Controls

// A message to the user inside the main window, with an accept button and an
// optional reject button. Least form of the application's message dialog.
Dialog {
    id: root

    property string dialogId
    property string message
    property string acceptText: "Ok"
    property string rejectText: ""
    property var acceptedCallback: null
    property var rejectedCallback: null

    anchors.centerIn: parent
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
