import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// Several lines edited in place. Escape emits `escapePressed` (its user may
// put the old text back there) and ends the edit; Tab moves the focus on;
// `editing` stays true while the context menu is open.
Basic.TextArea {
    id: root

    readonly property bool editing: root.activeFocus || copyPasteMenu.activeFocus
    readonly property real _leftPadding: 6
    readonly property real _topPadding: 6
    readonly property real _bottomPadding: 6

    signal escapePressed()

    objectName: "textArea"
    leftPadding: root._leftPadding
    topPadding: root._topPadding
    bottomPadding: root._bottomPadding
    selectByMouse: true
    selectByKeyboard: true
    selectedTextColor: root.color
    selectionColor: Theme.themeColors.textSelection
    color: Theme.themeColors.textArea.textActive
    font: Theme.interRegular
    placeholderTextColor: root.enabled ? Theme.themeColors.textArea.placeholderForeground
                                       : Theme.themeColors.text.textDisabled
    opacity: root.enabled ? 1 : Theme.disabledOpacity

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape) {
            root.escapePressed()
            root.focus = false
            event.accepted = true
        } else if (event.key === Qt.Key_Tab) {
            root.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }
    Keys.onShortcutOverride: event => {
        if (event.key === Qt.Key_Escape && root.activeFocus)
            event.accepted = true
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint, button) => {
            copyPasteMenu.x = eventPoint.pressPosition.x
            copyPasteMenu.y = eventPoint.pressPosition.y
            copyPasteMenu.open()
        }
    }

    background: Rectangle {
        radius: 5
        border.width: 1
        color: !root.enabled ? Theme.themeColors.textArea.disabledBackground
            : root.editing ? Theme.themeColors.textArea.activeBackground : Theme.themeColors.textArea.inactiveBackground
        border.color: !root.enabled ? Theme.themeColors.textArea.disabledBorder
            : root.editing ? Theme.themeColors.textArea.activeBorder : Theme.themeColors.textArea.inactiveBorder
    }

    Ui.TextEditMenu {
        id: copyPasteMenu

        editor: root
    }
}
