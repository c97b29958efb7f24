import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme

// The 28-px underline tab bar. Its buttons keep their natural widths; spare
// width is shared equally among those without a fixed width, and buttons that
// do not fit are cut at the right edge.
Basic.TabBar {
    id: root

    property real _height: 28
    readonly property int fixedWidthChildCount: {
        let count = 0
        for (let i = 0; i < root.contentChildren.length; ++i) {
            const child = root.contentChildren[i]
            if (child.fixedWidth !== undefined && child.fixedWidth >= 0)
                ++count
        }
        return count
    }
    readonly property int growingChildCount: root.count - root.fixedWidthChildCount
    readonly property real buttonGrowthWidth: root.implicitWidth < root.width && root.growingChildCount > 0
        ? (root.width - root.implicitWidth) / root.growingChildCount : 0

    spacing: 0
    implicitHeight: root._height
    implicitWidth: {
        let sum = 0
        for (let i = 0; i < root.contentChildren.length; ++i)
            sum += root.contentChildren[i].implicitWidth
        return sum
    }
    clip: true

    background: Rectangle {
        color: Theme.themeColors.tabBar.background
    }
}
