import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// A 12-px check box: near-black with a grey border when off, the blue-violet
// gradient with a faint black border and a check or partial mark when on.
// The mark alone: views place its caption beside it.
Basic.CheckBox {
    id: root

    property real _opacityBorder: 0.2
    property real _implicitWidth: 12
    property real _implicitHeight: 12
    readonly property bool _on: root.checkState !== Qt.Unchecked

    objectName: "checkbox"
    implicitWidth: root._implicitWidth
    implicitHeight: root._implicitHeight
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 2
    spacing: 10
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    contentItem: Item {}

    background: Rectangle {
        radius: 2
        color: Theme.colors.gray_900
        gradient: root._on ? onGradient : null

        Gradient {
            id: onGradient

            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#247ADF" }
            GradientStop { position: 1; color: Theme.colors.orvo_indigo }
        }

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: "transparent"
            border.width: 1
            border.color: root._on ? Theme.colors.black : Theme.colors.gray_700
            opacity: root._on ? root._opacityBorder : 1
        }
    }

    indicator: Ui.IconImage {
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        source: root.checkState === Qt.Checked ? Theme.imageIcons.checkmarkIcon
            : root.checkState === Qt.PartiallyChecked ? Theme.imageIcons.partialCheckIcon : ""
    }
}
