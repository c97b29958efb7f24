import QtQuick
import QtQuick.Templates as T
import Orvo.Theme

// A plain clickable row of one centred line, marking hover with a light fill
// and keyboard focus with a thin border. Takes focus by click, never by Tab.
T.AbstractButton {
    id: root

    font: Theme.baseline1MediumFont
    focusPolicy: Qt.ClickFocus
    implicitWidth: 80
    implicitHeight: 40

    HoverHandler {
        id: hover
    }

    background: Rectangle {
        color: hover.hovered ? Theme.themeColors.listItem.hoverBackground : Theme.themeColors.transparent
        border.width: root.activeFocus ? 1 : 0
        border.color: root.activeFocus ? Theme.themeColors.listItem.focusBorder : Theme.themeColors.transparent
    }

    contentItem: T.Label {
        text: root.text
        font: root.font
        textFormat: Text.PlainText
        color: Theme.themeColors.text.textDisabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
