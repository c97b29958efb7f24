import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// A framed, fixed-size box around an inner text area for long or rich text:
// long lines and many lines scroll, stopping at the content's bounds.
FocusScope {
    id: root

    readonly property real _width: 236
    readonly property real _height: 64
    readonly property real _textAreaPadding: 4
    readonly property alias textArea: textArea

    objectName: "textArea"
    implicitWidth: root._width
    implicitHeight: root._height

    Keys.onEscapePressed: root.focus = false

    Rectangle {
        id: background

        anchors.fill: textAreaContainer
        radius: 5
        border.width: 1
    }

    Ui.DesktopFlickable {
        id: textAreaContainer

        objectName: "scrollViewItem"
        anchors.fill: parent
        clip: true
        contentWidth: textArea.contentWidth + textArea.leftPadding + textArea.rightPadding
        contentHeight: textArea.contentHeight + textArea.topPadding + textArea.bottomPadding
        Ui.ScrollBar.vertical: Ui.ScrollBar { orientation: Qt.Vertical }
        Ui.ScrollBar.horizontal: Ui.ScrollBar { orientation: Qt.Horizontal }

        Basic.TextArea {
            id: textArea

            placeholderText: ""
            padding: root._textAreaPadding
            selectByMouse: true
            selectByKeyboard: true
            selectedTextColor: textArea.color
            selectionColor: Theme.themeColors.textSelection
            placeholderTextColor: Theme.themeColors.textArea.placeholderForeground
            color: Theme.themeColors.textArea.textActive
            font: Theme.baseline1RegularFont
            focus: true
            background: null

            Keys.onShortcutOverride: event => {
                if (event.key === Qt.Key_Escape && textArea.activeFocus)
                    event.accepted = true
            }
        }
    }

    StateGroup {
        id: statesGroup

        states: [
            State {
                name: "inactiveEmpty"
                when: root.enabled && !root.activeFocus
                PropertyChanges {
                    background.color: Theme.themeColors.textArea.inactiveBackground
                    background.border.color: Theme.themeColors.textArea.inactiveBorder
                    root.opacity: 1
                }
            },
            State {
                name: "inactiveEmptyFocus"
                when: root.enabled && root.activeFocus
                PropertyChanges {
                    background.color: Theme.themeColors.textArea.activeBackground
                    background.border.color: Theme.themeColors.textArea.activeBorder
                    root.opacity: 1
                }
            },
            State {
                name: "disabled"
                when: !root.enabled
                PropertyChanges {
                    background.color: Theme.themeColors.textArea.disabledBackground
                    background.border.color: Theme.themeColors.textArea.disabledBorder
                    root.opacity: Theme.disabledOpacity
                }
            }
        ]
    }
}
