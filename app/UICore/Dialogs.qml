pragma Singleton
import QtQuick

// Opens the application's dialogs over a visual parent.
// Least form: message dialogs; the colour, folder and file dialogs and popup
// positioning come with the UI popups and dialogs.
QtObject {
    id: root

    // The message dialogs shown now, by their id.
    property var _openDialogs: ({})

    // Opens a message dialog floating above the window of `visualParent`.
    // `props`: `id` (default "messageDialog"; a request whose id is open is
    // ignored), `title`, `message`, `buttonBox` ({ acceptButton: { text },
    // rejectButton: { text } }, each optional; accept defaults to "Ok",
    // reject to "Cancel"), `acceptedCallback`, `rejectedCallback` (closing
    // without accepting rejects). Answers the dialog, or null when none opened.
    function openMessageDialog(visualParent, props) {
        if (!visualParent || !visualParent.Window.window) {
            console.warn("Dialogs.openMessageDialog: the visual parent is not an item inside a window")
            return null
        }
        const id = props.id || "messageDialog"
        if (root._openDialogs[id])
            return null
        const buttons = props.buttonBox || { acceptButton: {} }
        const dialog = messageDialogComponent.createObject(visualParent, {
            objectName: id,
            title: props.title || "",
            message: props.message || "",
            acceptText: buttons.acceptButton ? (buttons.acceptButton.text || "Ok") : "",
            rejectText: buttons.rejectButton ? (buttons.rejectButton.text || "Cancel") : "",
            acceptedCallback: props.acceptedCallback || null,
            rejectedCallback: props.rejectedCallback || null
        })
        root._openDialogs[id] = dialog
        dialog.closed.connect(() => root._forget(id, dialog))
        dialog.Component.destruction.connect(() => root._forget(id, dialog))
        dialog.open()
        return dialog
    }

    // The message dialog open under `id`, or null.
    function openDialog(id) { return root._openDialogs[id] || null }

    function _forget(id, dialog) {
        if (root._openDialogs[id] === dialog)
            delete root._openDialogs[id]
    }

    readonly property Component messageDialogComponent: Component {
        MessageDialog {}
    }
}
