import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// One line of text that edits a value given to it. Shows `value` while it is
// not being edited and leaves committing to its user (`editingFinished`,
// `accepted`); Escape puts `value` back and ends the edit, and
// `wasEscapePressed` tells a user's `editingFinished` that the edit was
// cancelled. While the user types, a change of `value` from outside leaves
// the typing alone; the field shows the new value once the edit ends.
// Claims Escape while focused and keeps arrow keys from enclosing items (the
// canvas nudges layers with them).
Basic.TextField {
    id: root

    property string value: ""
    readonly property alias wasEscapePressed: root._wasEscapePressed
    property bool driven: false

    property bool _wasEscapePressed: false
    property bool _hasDirtyText: false
    readonly property bool _editing: root.activeFocus || copyPasteMenu.activeFocus

    function _onFocusChanged() {
        if (root._wasEscapePressed) {
            // Cleared after every handler of this change has run, so a user's
            // own focus handlers still see it set.
            Qt.callLater(() => root._wasEscapePressed = false)
            return
        }
        if (!root._editing)
            root._hasDirtyText = true
        root.text = root.value
    }

    leftPadding: 6
    rightPadding: 6
    font: Theme.interRegular
    selectByMouse: true
    selectionColor: Theme.themeColors.textSelection
    selectedTextColor: root.color
    placeholderTextColor: Theme.themeColors.textField.placeholderTextColor
    color: root.driven ? Theme.colors.orvo_mustard : Theme.themeColors.textField.textColor
    opacity: root.driven || root.enabled ? 1 : Theme.disabledOpacity

    on_EditingChanged: root._onFocusChanged()
    onValueChanged: {
        if (root._editing) {
            // The user's typing wins over an outside change.
            root._hasDirtyText = false
            return
        }
        if (root._hasDirtyText) {
            root._hasDirtyText = false
            root.text = root.value
        }
    }
    onAccepted: root.focus = false
    onPressed: event => {
        if (event.button === Qt.RightButton) {
            copyPasteMenu.x = event.x
            copyPasteMenu.y = event.y
            copyPasteMenu.open()
        }
    }

    Binding {
        target: root
        property: "text"
        value: root.value
        when: !root._editing && !root._hasDirtyText
        restoreMode: Binding.RestoreNone
    }

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Escape:
            root._wasEscapePressed = true
            root.text = root.value
            root.focus = false
            event.accepted = true
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            event.accepted = true
            break
        case Qt.Key_Left:
            event.accepted = root.cursorPosition === 0
            break
        case Qt.Key_Right:
            event.accepted = root.cursorPosition === root.length
            break
        }
    }
    Keys.onShortcutOverride: event => {
        if (event.key === Qt.Key_Escape && root.activeFocus)
            event.accepted = true
    }

    background: Rectangle {
        radius: 5
        border.width: 1
        color: root.driven ? Theme.colors.orvo_dijon_mustard
            : root._editing ? Theme.themeColors.textField.focusBackground : Theme.themeColors.textField.background
        border.color: root.driven ? Theme.colors.orvo_mustard
            : root._editing || (root.hovered && root.enabled) ? Theme.themeColors.textField.focusBorder
            : Theme.themeColors.textField.border
    }

    Ui.TextEditMenu {
        id: copyPasteMenu

        editor: root
        focusBeforePaste: true
    }
}
