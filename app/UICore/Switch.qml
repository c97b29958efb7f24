import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme

// A 24 x 14 switch whose knob jumps between its two places. `driven` marks a
// value set elsewhere: mustard knob and border on a dijon track.
Basic.Switch {
    id: root

    property bool driven: false
    property real _opacityBorder: 0.2
    readonly property real indicatorWidth: 10.05
    readonly property real indicatorHeight: 10.16
    readonly property real widthRatio: root.indicatorWidth / 14
    readonly property real heightRatio: root.indicatorHeight / 14

    padding: 0
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding,
                             root.implicitIndicatorHeight + root.topPadding + root.bottomPadding)
    // Without an empty content item the style's caption would add a pixel
    // to the height.
    contentItem: Item {}

    background: Rectangle {
        id: track

        implicitWidth: 24
        implicitHeight: 14
        radius: track.height / 2
        color: Theme.colors.gray_900
        gradient: root.checked ? onGradient : null

        Gradient {
            id: onGradient

            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: root.driven ? Theme.colors.orvo_dijon_mustard : Theme.themeColors.switchControl.activeGradient[0]
            }
            GradientStop {
                position: 1
                color: root.driven ? Theme.colors.orvo_dijon_mustard : Theme.themeColors.switchControl.activeGradient[1]
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 100
            color: "transparent"
            border.width: 1
            border.color: root.driven ? Theme.colors.orvo_mustard
                : root.checked ? Theme.colors.black : Theme.colors.gray_700
            opacity: root.checked ? root._opacityBorder : 1
        }
    }

    indicator: Rectangle {
        objectName: "switchKnob"
        width: Math.min(root.background.width, root.background.height * root.widthRatio)
        height: Math.min(root.background.width, root.background.height * root.heightRatio)
        radius: Math.min(width, height) / 2
        x: root.checked ? root.availableWidth - width - 2 : 2
        y: root.topPadding + (root.availableHeight - height) / 2
        color: root.driven ? Theme.colors.orvo_mustard : "white"
    }
}
