import QtQuick
import QtQuick.Controls

// A message to the user floating over a window, with an accept button, a
// reject button or both; Dialogs.openMessageDialog opens it.
// Drawn inside its window: it has no dialog window of its own yet.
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

    // Set once a button or Escape has answered.
    property bool _answered: false

    onAccepted: {
        root._answered = true
        if (root.acceptedCallback)
            root.acceptedCallback()
    }
    onRejected: {
        root._answered = true
        if (root.rejectedCallback)
            root.rejectedCallback()
    }
    // Closed without an answer (by code), it counts as rejected: a caller
    // waiting on either callback always hears one.
    onClosed: {
        if (!root._answered && root.rejectedCallback)
            root.rejectedCallback()
        root.destroy()
    }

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
