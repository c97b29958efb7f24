import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// The display text of a closed combo box. Takes no input.
Ui.Text {
    id: root

    required property Item comboBox

    text: root.comboBox.displayText
    leftPadding: 8
    rightPadding: root.comboBox.indicator && root.comboBox.indicator.visible ? 0 : root.leftPadding
    color: Theme.themeColors.comboBox.text
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    font: Theme.interRegular
    enabled: false
    elide: Text.ElideRight
    opacity: root.comboBox.driven || root.comboBox.enabled ? 1 : Theme.disabledOpacity
    visible: root.text !== ""
}
