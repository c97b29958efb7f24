import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// One segment of a toggle group: a checkable 28-px icon button whose outer
// corners are rounded at the ends of its group's list.
Basic.Button {
    id: root

    required property int index
    required property url iconSource

    readonly property int _count: root.ListView.view ? root.ListView.view.count : 0

    checkable: true
    implicitWidth: 28
    implicitHeight: 28
    padding: 0
    opacity: root.enabled ? 1 : Theme.disabledOpacity

    contentItem: Item {
        Ui.IconImage {
            anchors.centerIn: parent
            source: root.iconSource
        }
    }

    background: Ui.CornerRectangle {
        color: root.checked ? Theme.colors.gray_700 : "transparent"
        topLeftRadius: root.index === 0 ? 5 : 0
        bottomLeftRadius: root.index === 0 ? 5 : 0
        topRightRadius: root.index === root._count - 1 ? 5 : 0
        bottomRightRadius: root.index === root._count - 1 ? 5 : 0
    }
}
