import QtQuick
import QtTest
import Orvo.UICore as Ui

// Message dialogs as any view opens them: their buttons, their callbacks,
// one dialog per id, and a parent that is no visual item in a window.
TestCase {
    id: testCase
    name: "Dialogs"
    when: windowShown
    width: 600
    height: 400

    property var calls: []

    Item {
        id: parentItem
        anchors.fill: parent
    }

    function init() {
        failOnWarning(/.?/)
        calls = []
    }

    function cleanup() {
        for (const id of ["messageDialog", "second"]) {
            const open = Ui.Dialogs.openDialog(id)
            if (open)
                open.close()
        }
        tryVerify(() => !Ui.Dialogs.openDialog("messageDialog") && !Ui.Dialogs.openDialog("second"))
    }

    function test_buttons_data() {
        return [
            { tag: "no button box: one Ok", buttonBox: undefined, accept: "Ok", reject: "" },
            { tag: "accept only, default text", buttonBox: { acceptButton: {} }, accept: "Ok", reject: "" },
            { tag: "both, default texts", buttonBox: { acceptButton: {}, rejectButton: {} }, accept: "Ok", reject: "Cancel" },
            { tag: "both, own texts", buttonBox: { acceptButton: { text: "Go" }, rejectButton: { text: "Stay" } },
              accept: "Go", reject: "Stay" },
            { tag: "reject only", buttonBox: { rejectButton: {} }, accept: "", reject: "Cancel" },
        ]
    }

    function test_buttons(data) {
        const dialog = Ui.Dialogs.openMessageDialog(parentItem, { title: "T", message: "M", buttonBox: data.buttonBox })
        verify(dialog)
        compare(dialog.title, "T")
        compare(dialog.message, "M")
        compare(dialog.objectName, "messageDialog")
        const accept = findChild(dialog.footer, "acceptButton")
        const reject = findChild(dialog.footer, "rejectButton")
        compare(accept.visible, data.accept !== "")
        compare(reject.visible, data.reject !== "")
        if (data.accept !== "")
            compare(accept.text, data.accept)
        if (data.reject !== "")
            compare(reject.text, data.reject)
    }

    function test_callbacks_data() {
        return [
            { tag: "accepted", act: d => d.accept(), calls: ["accepted"] },
            { tag: "rejected", act: d => d.reject(), calls: ["rejected"] },
            { tag: "escape", act: d => testCase.keyClick(Qt.Key_Escape), calls: ["rejected"] },
            { tag: "closed without an answer", act: d => d.close(), calls: ["rejected"] },
        ]
    }

    function test_callbacks(data) {
        const dialog = Ui.Dialogs.openMessageDialog(parentItem, {
            buttonBox: { acceptButton: {}, rejectButton: {} },
            acceptedCallback: () => calls.push("accepted"),
            rejectedCallback: () => calls.push("rejected")
        })
        tryVerify(() => dialog.opened)
        data.act(dialog)
        compare(calls, data.calls)
        // A closed dialog frees its id.
        tryVerify(() => !Ui.Dialogs.openDialog("messageDialog"))
        verify(Ui.Dialogs.openMessageDialog(parentItem, {}))
    }

    function test_one_dialog_per_id() {
        const first = Ui.Dialogs.openMessageDialog(parentItem, { message: "first" })
        verify(first)
        compare(Ui.Dialogs.openMessageDialog(parentItem, { message: "again" }), null)
        compare(Ui.Dialogs.openDialog("messageDialog"), first)
        // Another id opens beside it.
        const second = Ui.Dialogs.openMessageDialog(parentItem, { id: "second" })
        verify(second)
        compare(Ui.Dialogs.openDialog("second"), second)
    }

    function test_a_parent_outside_a_window_opens_nothing() {
        const loose = Qt.createQmlObject("import QtQuick; Item {}", testCase)
        loose.parent = null
        ignoreWarning(/the visual parent is not an item inside a window/)
        compare(Ui.Dialogs.openMessageDialog(loose, {}), null)
        ignoreWarning(/the visual parent is not an item inside a window/)
        compare(Ui.Dialogs.openMessageDialog(null, {}), null)
        compare(Ui.Dialogs.openDialog("messageDialog"), null)
    }
}
