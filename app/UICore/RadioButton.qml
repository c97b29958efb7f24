import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme

// A 12-px radio circle: near-black with a grey border when off, the
// blue-violet gradient with a light dot when on. The mark alone.
Basic.RadioButton {
    id: root

    property real _opacityBorder: 0.2
    property real _implicitWidth: 12
    property real _implicitHeight: 12

    objectName: "radioButton"
    implicitWidth: root._implicitWidth
    implicitHeight: root._implicitHeight
    padding: 0
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    contentItem: Item {}

    background: Rectangle {
        radius: root.width / 2
        color: Theme.colors.gray_900
        gradient: root.checked ? onGradient : null

        Gradient {
            id: onGradient

            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#247ADF" }
            GradientStop { position: 1; color: Theme.colors.orvo_indigo }
        }

        Rectangle {
            anchors.fill: parent
            radius: root.width / 2
            color: "transparent"
            border.width: 1
            border.color: root.checked ? Theme.colors.black : Theme.colors.gray_700
            opacity: root.checked ? root._opacityBorder : 1
        }
    }

    indicator: Rectangle {
        x: 4
        y: 4
        width: 4
        height: 4
        radius: width / 2
        color: Theme.colors.gray_50
        visible: root.checked
    }
}
