import QtQuick
import QtQuick.Templates as T
import Orvo.Theme
import Orvo.UICore as Ui

// The tooltip bubble of the application: bold light text in a dark rounded
// bubble with an arrow that points at the horizontal centre of its target,
// below the target unless `preferTopPosition` is set. When the positioning
// flips or moves the bubble, the arrow turns to the side facing the target and
// slides along it, kept 18 px from either end.
//
// Serves declared inside a control (Button's `toolTipText`), declared beside
// the item it describes (`parentComponent`), and as the engine's shared
// instance behind the attached ToolTip properties, whose target is the item
// that shows it. Its text comes from outside (layer and device names), so it
// is plain text.
T.ToolTip {
    id: root

    // The widest the bubble grows before its text wraps; 0 keeps one line.
    property real maximumWidth: 0
    // The item the bubble points at; the popup's parent item when null.
    property Item parentComponent: null
    property bool preferTopPosition: false
    // The point the arrow aims at, in the coordinates of the target's parent.
    property point targetPoint: root._effectiveParentComponent
        ? Qt.point(root._effectiveParentComponent.x + root._effectiveParentComponent.width / 2,
                   root._effectiveParentComponent.y + root._effectiveParentComponent.height / 2)
        : Qt.point(0, 0)
    property color backgroundColor: Theme.themeColors.toolTip.background
    // Plain text unless a caller that built the text itself asks for markup.
    property int textFormat: Text.PlainText
    // Asks for a window of its own; Qt 6.4 draws it inside its window.
    property int popupType: Ui.PopupBase.Window

    readonly property Item _effectiveParentComponent: root.parentComponent ?? root.parent ?? null
    readonly property bool _arrowShouldBeVisible: root._effectiveParentComponent !== null
    readonly property real _extraPadding: 4
    readonly property real _arrowWidth: 12
    readonly property real _arrowHeight: 12
    readonly property real _arrowTipInset: root._arrowHeight / Math.SQRT2
    readonly property real _bubbleHeight: root.contentHeight + 2 * root.verticalPadding
    readonly property bool _arrowAtBottom: root._computeArrowAtBottom(
        root.preferTopPosition, root._effectiveParentComponent, root.y, root.opened, root.background,
        root.height, root._effectiveParentComponent ? root._effectiveParentComponent.height : 0)
    // The bubble's true centre in the coordinates of the target's parent,
    // taken through global coordinates: a popup's x and y can be stale.
    property point _toolTipCenter: root._computeCenter(
        root._effectiveParentComponent, root.x, root.y, root.opened, root.background, root.width,
        root.height, root._effectiveParentComponent ? root._effectiveParentComponent.x : 0,
        root._effectiveParentComponent ? root._effectiveParentComponent.y : 0)
    readonly property real _arrowX: root._effectiveParentComponent
        ? Math.max(root._arrowWidth, Math.min(root.width - 2 * root._arrowWidth,
              root.targetPoint.x - root._toolTipCenter.x + root.width / 2 - root._arrowWidth / 2))
        : 0

    // The arguments only make the binding re-evaluate when they change.
    function _computeArrowAtBottom(preferTop, target, y, opened, background) {
        if (preferTop)
            return true
        if (!target || !opened || !background)
            return false
        const popupCenter = background.mapToGlobal(0, root.height / 2)
        const targetCenter = target.mapToGlobal(0, target.height / 2)
        return popupCenter.y < targetCenter.y
    }

    function _computeCenter(target, x, y, opened, background) {
        if (!target || !opened || !background)
            return Qt.point(0, 0)
        const global = background.mapToGlobal(root.width / 2, root.height / 2)
        const local = target.mapFromGlobal(global.x, global.y)
        return Qt.point(local.x + target.x, local.y + target.y)
    }

    objectName: "toolTip"
    closePolicy: T.Popup.NoAutoClose
    delay: 100
    timeout: 4000
    margins: 6
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    topInset: 0
    bottomInset: 0
    horizontalPadding: 12
    verticalPadding: 6
    x: 0
    y: {
        const target = root._effectiveParentComponent
        if (!target)
            return 0
        if (root.preferTopPosition)
            return -(root._bubbleHeight + root._arrowHeight / 2 + root._extraPadding)
        return target.height + root._arrowHeight / 2 + root._extraPadding - root._arrowTipInset
    }
    implicitWidth: {
        // Rounded up so the bubble never wraps a line that fits.
        const natural = Math.max(Math.ceil(root.implicitContentWidth + 2 * root.horizontalPadding), 60)
        return root.maximumWidth > 0 ? Math.min(natural, root.maximumWidth) : natural
    }
    implicitHeight: root._bubbleHeight + root._arrowTipInset
    width: root.implicitWidth
    height: root.implicitHeight

    contentItem: Item {
        implicitWidth: measure.contentWidth
        implicitHeight: label.implicitHeight

        Text {
            id: measure

            visible: false
            text: root.text
            textFormat: root.textFormat
            font: label.font
            horizontalAlignment: label.horizontalAlignment
            verticalAlignment: label.verticalAlignment
            wrapMode: Text.NoWrap
        }

        Text {
            id: label

            objectName: "toolTipLabel"
            x: root.horizontalPadding
            y: root.verticalPadding + (root._arrowAtBottom ? 0 : root._arrowTipInset)
            width: Math.max(parent.width - 2 * root.horizontalPadding, 0)
            text: root.text
            textFormat: root.textFormat
            color: Theme.themeColors.toolTip.text
            font.pixelSize: 12
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }

    background: Item {
        Rectangle {
            id: bubble

            y: root._arrowAtBottom ? 0 : root._arrowTipInset
            width: root.width
            height: root._bubbleHeight
            color: root.backgroundColor
            radius: 5
        }

        Rectangle {
            objectName: "toolTipArrow"
            x: root._arrowX
            y: root._arrowAtBottom ? bubble.y + bubble.height - 6 : bubble.y - 6
            z: bubble.z - 1
            width: root._arrowWidth
            height: root._arrowHeight
            color: root.backgroundColor
            rotation: 45
            visible: root._arrowShouldBeVisible
        }
    }
}
