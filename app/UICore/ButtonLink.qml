import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Orvo.Theme
import Orvo.UICore as Ui

// A text link, with an optional icon, that underlines itself while hovered.
// Disabled, only its icon and caption fade.
Basic.Button {
    id: root

    enum ButtonState {
        Primary,
        Secondary,
        Warning
    }

    property int fontPixelSize: 12
    property bool underlineOnHover: true
    property color contentColor: root.buttonState === ButtonLink.Secondary
        ? (root.hovered && root.enabled ? Theme.themeColors.buttonLink.textSecondaryHovered
                                        : Theme.themeColors.buttonLink.textSecondary)
        : root.buttonState === ButtonLink.Warning ? Theme.themeColors.buttonLink.textWarning
        : Theme.themeColors.buttonLink.textPrimary
    property int buttonState: ButtonLink.Primary
    readonly property real _defaultHeight: 28

    objectName: "buttonlink"
    implicitHeight: root._defaultHeight
    implicitWidth: root.implicitContentWidth + root.leftPadding + root.rightPadding
    leftPadding: 0
    rightPadding: 0
    background: Item {}

    contentItem: Item {
        implicitHeight: root.implicitHeight
        implicitWidth: row.implicitWidth

        RowLayout {
            id: row

            anchors.centerIn: parent
            spacing: 8

            Ui.IconImage {
                id: linkIcon

                source: root.icon.source
                visible: String(root.icon.source) !== ""
                opacity: root.enabled ? 1 : Theme.disabledOpacity
            }

            Ui.Text {
                text: root.text
                font.pixelSize: root.fontPixelSize
                bottomPadding: 0
                leftPadding: 0
                rightPadding: 0
                opacity: root.enabled ? 1 : Theme.disabledOpacity
                color: root.contentColor
            }
        }

        Rectangle {
            objectName: "buttonLinkUnderline"
            anchors.top: row.bottom
            anchors.topMargin: linkIcon.visible ? 2 : 1
            anchors.left: row.left
            width: row.width
            height: 2
            color: root.contentColor
            visible: root.hovered && root.enabled && root.underlineOnHover
        }
    }
}
