import QtQuick
import Orvo.UICore as Ui

// The right-click menu of the text inputs: "Copy" (while text is selected),
// "Paste" and "Select All".
Ui.Menu {
    id: root

    // The text field or area the menu edits.
    required property Item editor
    // Paste returns the focus to the editor first (the one-line field does).
    property bool focusBeforePaste: false

    popupType: Ui.PopupBase.Item

    Ui.MenuItem {
        text: qsTr("Copy")
        actionId: "textCopy"
        enabled: root.editor.selectedText !== ""
        onTriggered: root.editor.copy()
    }

    Ui.MenuItem {
        text: qsTr("Paste")
        actionId: "textPaste"
        onTriggered: {
            if (root.focusBeforePaste)
                root.editor.forceActiveFocus()
            root.editor.paste()
        }
    }

    Ui.MenuItem {
        text: qsTr("Select All")
        actionId: "textSelectAll"
        onTriggered: root.editor.selectAll()
    }
}
