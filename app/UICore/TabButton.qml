import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// A tab of the underline tab bar: a bold 10-px title, light while checked or
// hovered, and a 2-px underline while checked. A tab that becomes disabled
// while checked unchecks itself.
Basic.TabButton {
    id: root

    // 0 or more fixes the width (0 hides the tab); the bar then gives it no
    // share of its spare width.
    property real fixedWidth: -1

    topPadding: 6
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    spacing: 6
    implicitWidth: root.fixedWidth >= 0 ? root.fixedWidth
        : Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                   root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: root.TabBar.tabBar ? root.TabBar.tabBar.implicitHeight : 28
    width: root.fixedWidth >= 0 ? root.fixedWidth
        : root.implicitWidth + (root.TabBar.tabBar ? root.TabBar.tabBar.buttonGrowthWidth : 0)

    onEnabledChanged: {
        if (!root.enabled && root.checked)
            root.checked = false
    }

    background: Item {}

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            x: Math.max(0, parent.width - row.implicitWidth) / 2
            width: Math.max(row.implicitWidth, parent.width)
            height: parent.height
            spacing: root.spacing

            Ui.IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: root.icon.source
                visible: String(root.icon.source) !== ""
            }

            Ui.Text {
                objectName: "tabTitle"
                height: parent.height
                text: root.text
                font.pixelSize: 10
                font.bold: true
                verticalAlignment: Text.AlignVCenter
                color: root.checked || root.hovered ? Theme.themeColors.tabButton.textChecked
                                                    : Theme.themeColors.tabButton.textUnchecked
                opacity: root.enabled ? 1 : Theme.disabledOpacity
            }
        }
    }

    Rectangle {
        objectName: "tabIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        color: Theme.themeColors.tabButton.indicator
        visible: root.checked
    }
}
