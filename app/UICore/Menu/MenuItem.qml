import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Orvo.Theme
import Orvo.UICore as Ui

// One entry of a styled menu, or the row delegate of a list that wants the
// menu look: a leading check or icon, the text, and a chevron when it opens a
// sub-menu. Highlighted exactly while hovered.
// A triggered item announces its `actionId` through `Interactions`; an item
// without one announces nothing, so texts built from device, scene or layer
// names never reach the usage metrics.
T.MenuItem {
    id: root

    property color color: Theme.colors.gray_100
    property url checkedIcon: Theme.imageIcons.checkmarkIcon
    property url uncheckedIcon: Theme.imageIcons.emptyIcon
    // The stable name under which a trigger is recorded.
    property string actionId: ""

    readonly property bool _hasIndicator: root.checkable || String(root.icon.source) !== ""

    objectName: "menuItem"
    leftPadding: 8
    rightPadding: 8
    topPadding: 2
    bottomPadding: 2
    spacing: 8
    highlighted: root.hovered
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            label.implicitWidth + 16)
    implicitHeight: Math.max(20, label.implicitHeight + 4, root.indicator ? root.indicator.implicitHeight + 4 : 0)

    onTriggered: {
        if (root.actionId !== "")
            Ui.Interactions.recordMenuAction(root.actionId)
    }

    background: Rectangle {
        implicitHeight: 20
        radius: 5
        color: root.highlighted ? Theme.colors.gray_800 : "black"
    }

    indicator: Ui.IconImage {
        x: root.mirrored ? root.width - width - root.rightPadding : root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        source: root.checkable ? (root.checked ? root.checkedIcon : root.uncheckedIcon) : root.icon.source
        visible: root._hasIndicator
    }

    arrow: Ui.IconImage {
        x: root.mirrored ? root.leftPadding : root.width - width - root.rightPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        source: Theme.imageIcons.chevronRightIcon
        visible: !!root.subMenu
    }

    contentItem: Basic.Label {
        id: label

        readonly property real _leading: root._hasIndicator ? 12 + root.spacing : 0
        readonly property real _trailing: root.subMenu ? 12 + root.spacing : 0

        objectName: "menuItemLabel"
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font: Theme.interRegular
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: root.mirrored ? label._trailing : label._leading
        rightPadding: root.mirrored ? label._leading : label._trailing
    }
}
