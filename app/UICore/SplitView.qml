import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Orvo.Theme

// The editor's resizable panes. Each handle is a 1-px line that takes the
// pointer 5 px beyond it on either side and, while hovered, is drawn 2 px
// thick in the selection colour; the panes never move on hover.
Basic.SplitView {
    id: root

    readonly property real _extraOverflow: 5

    objectName: "splitView"

    handle: Item {
        id: handle

        property bool isHovered: T.SplitHandle.hovered
        readonly property bool isHorizontal: root.orientation === Qt.Horizontal
        readonly property real defaultSize: 1
        readonly property real hoveredSize: 2

        implicitWidth: handle.isHorizontal ? handle.defaultSize : root.width
        implicitHeight: handle.isHorizontal ? root.height : handle.defaultSize
        // A declared mask with bound geometry: no script per pointer event.
        containmentMask: Item {
            x: handle.isHorizontal ? -root._extraOverflow : 0
            y: handle.isHorizontal ? 0 : -root._extraOverflow
            width: handle.isHorizontal ? handle.width + 2 * root._extraOverflow : handle.width
            height: handle.isHorizontal ? handle.height : handle.height + 2 * root._extraOverflow
        }

        Rectangle {
            objectName: "splitHandleLine"
            anchors.centerIn: parent
            width: handle.isHorizontal && handle.isHovered ? handle.hoveredSize : handle.width
            height: !handle.isHorizontal && handle.isHovered ? handle.hoveredSize : handle.height
            color: handle.isHovered ? Theme.themeColors.splitView.primarySelection : Theme.themeColors.splitView.border
        }
    }
}
