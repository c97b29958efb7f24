import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import Orvo as Orvo
import Orvo.Theme
import Orvo.SceneEditor
import Orvo.Utils.Native

// One cell of the resize frame: a corner or side grip that scales the
// selected unlocked layers about the opposite corner or side (or, in a crop,
// moves the crop frame), recorded as one "Scale" step. Alt on a grip of a
// single layer with an implicit size starts a quick crop that ends with the
// release. A press cancelled without a release (a grab taken elsewhere)
// ends the scale as a release would, and a grip ends only a scale it began.
Item {
    id: root

    // The manipulation layer, the frame it sits in and the drag item of the
    // scale transaction.
    required property Item manipulationLayer
    required property Item container
    required property Item dragItem
    required property int index
    required property bool isCorner
    required property bool isHorizontalEdge
    required property bool isVerticalEdge
    required property bool isCentral
    required property real aboutX
    required property real aboutY
    required property real cursorRotation

    readonly property bool hovered: resizeHandleMouseArea.containsMouse
    readonly property bool active: resizeHandleMouseArea.isDragging

    readonly property QtObject _editor: root.manipulationLayer.sceneEditor
    readonly property real _scale: root.manipulationLayer.viewPortScale
    readonly property bool _cropMode: !!_editor.croppingTarget && _editor.cropMode === Orvo.SceneEditor.Crop
    readonly property bool _quickCrop: !!_editor.croppingTarget && _editor.cropMode === Orvo.SceneEditor.QuickCrop
    readonly property bool _interactiveWeb: root.manipulationLayer.isInteractiveWebLayerSelected
        && !!_editor.selectedUnlockedItem && _editor.selectedUnlockedItem.interactive === true
    readonly property bool _gripsShown: _editor.isSelectionResizable && !root._interactiveWeb
    readonly property color _accent: root.manipulationLayer._manipControlsAccentColor
    // Arm lengths of a crop corner bracket, in screen pixels.
    readonly property real _bracketW: !_editor.croppingTarget ? 8
        : Math.min(20, Math.max(8, 4 + _editor.croppingTarget.width * 0.5 * root._scale))
    readonly property real _bracketH: !_editor.croppingTarget ? 8
        : Math.min(20, Math.max(8, 4 + _editor.croppingTarget.height * 0.5 * root._scale))

    function _refreshCursor() {
        if (root.isCentral)
            return
        if (_editor.selectedUnlockedItems.length === 0) {
            CursorOverride.unsetItemCursor(resizeHandleMouseArea)
        } else if (_editor.croppingTarget && !resizeHandleMouseArea.supportsResizingWhileCropping) {
            // The grip's own area is disabled then; the item watching it
            // carries the warning cursor.
            CursorOverride.setItemCursor(disabledGripArea, root.manipulationLayer._croppingDisabledCursor, 0,
                                         root.manipulationLayer._cursorHotpoint)
        } else {
            CursorOverride.setItemCursor(resizeHandleMouseArea, root.manipulationLayer._resizeCursor,
                _editor.boundingBoxRotation + root.cursorRotation, root.manipulationLayer._cursorHotpoint)
        }
    }

    // The cell's centre on the frame: a corner, the middle of a side, or the
    // centre.
    x: root.container.width * (1 - root.aboutX) / 2
    y: root.container.height * (1 - root.aboutY) / 2
    z: root.isCorner ? 2 : 1
    visible: !root.isCentral

    Component.onCompleted: root._refreshCursor()
    Connections {
        target: root._editor
        function onBoundingBoxRotationChanged() { root._refreshCursor() }
        function onSelectedUnlockedItemsChanged() { root._refreshCursor() }
        function onCroppingTargetChanged() { root._refreshCursor() }
    }

    Rectangle {
        id: resizeDelegate

        readonly property bool _shown: root.isCorner ? root._gripsShown && !root._cropMode
                                                     : !root._cropMode || !root._gripsShown

        objectName: "resizeDelegate"
        width: root.isCorner ? 8 : root.isHorizontalEdge ? root.container.width : 2
        height: root.isCorner ? 8 : root.isVerticalEdge ? root.container.height : 2
        x: -width / 2
        y: -height / 2
        visible: _shown && !root.isCentral
        color: root._cropMode ? "transparent"
            : root.isCorner ? Theme.themeColors.manipulationControl.defaultColor
            : root._quickCrop ? root.manipulationLayer.selectionColor : root._accent
        border.width: root.isCorner && !root._editor.croppingTarget ? 1 : 0
        border.color: root._accent
        transform: Scale {
            origin.x: resizeDelegate.width / 2
            origin.y: resizeDelegate.height / 2
            xScale: root.isCorner || root.isVerticalEdge ? 1 / root._scale : 1
            yScale: root.isCorner || root.isHorizontalEdge ? 1 / root._scale : 1
        }
    }

    // The crop-mode grips: an L bracket on a corner, a pill on a side.
    Item {
        id: croppingCornerResizeHandle
        objectName: "croppingCornerResizeHandle"
        visible: root.isCorner && root._cropMode && root._editor.croppingTarget.sceneObjectSource
            && root._editor.croppingTarget.sceneObjectSource.isResizeable
        // Drawn for the top-left corner, turned to the others about it.
        rotation: root.aboutX > 0 ? (root.aboutY > 0 ? 0 : 270) : (root.aboutY > 0 ? 90 : 180)
        transform: Scale { xScale: 1 / root._scale; yScale: 1 / root._scale }

        Shape {
            id: croppingCornerShape
            x: -4
            y: -4
            // Not in an item layer of its own: the window renderer draws
            // shapes inside item layers as nothing.
            width: 21
            height: 21
            ShapePath {
                fillColor: resizeHandleMouseArea.supportsResizingWhileCropping
                    ? Theme.colors.white : root.manipulationLayer._disabledCroppingHandleColor
                strokeColor: root._accent
                strokeWidth: 1
                startX: 1
                startY: 1
                PathLine { x: root._bracketW; y: 1 }
                PathLine { x: root._bracketW; y: 8 }
                PathLine { x: 8; y: 8 }
                PathLine { x: 8; y: root._bracketH }
                PathLine { x: 1; y: root._bracketH }
                PathLine { x: 1; y: 1 }
            }
        }
    }
    Rectangle {
        id: croppingEdgeResizeHandle
        objectName: "croppingEdgeResizeHandle"
        visible: !root.isCorner && !root.isCentral && root._cropMode
            && !!root._editor.croppingTarget.sceneObjectSource
            && root._editor.croppingTarget.sceneObjectSource.isResizeable
        readonly property real _length: Math.min(20, (root.isHorizontalEdge ? root.container.width
                                                                             : root.container.height) * root._scale)
        width: root.isHorizontalEdge ? _length : 8
        height: root.isHorizontalEdge ? 8 : _length
        x: -width / 2
        y: -height / 2
        color: resizeHandleMouseArea.supportsResizingWhileCropping
            ? Theme.colors.white : root.manipulationLayer._disabledCroppingHandleColor
        border.width: 1
        border.color: root._accent
        transform: Scale {
            origin.x: croppingEdgeResizeHandle.width / 2
            origin.y: croppingEdgeResizeHandle.height / 2
            xScale: 1 / root._scale
            yScale: 1 / root._scale
        }
    }

    // Over a grip that cannot act (a vector layer being cropped) the grip's
    // own area is disabled and sees no hover; this watches it instead, for
    // the warning cursor and the tooltip.
    Item {
        id: disabledGripArea
        x: resizeHandleMouseArea.x
        y: resizeHandleMouseArea.y
        width: resizeHandleMouseArea.width
        height: resizeHandleMouseArea.height
        visible: resizeHandleMouseArea.visible && !!root._editor.croppingTarget
            && !resizeHandleMouseArea.supportsResizingWhileCropping
        HoverHandler {
            id: disabledGripHover
        }
    }

    Item {
        id: toolTipAnchor
        width: 1
        height: 1
    }

    Basic.ToolTip {
        id: resizingDisabledTooltip

        readonly property real _theta: (root._editor.boundingBoxRotation || 0) * Math.PI / 180
        readonly property real _dx: -width / 2
        readonly property real _dy: 20

        objectName: "resizingDisabledTooltip"
        parent: toolTipAnchor
        visible: !!root._editor.croppingTarget && !root._editor.croppingTarget.hasImplicitSize
            && !root.manipulationLayer.rotationHandleActive
            && (disabledGripHover.hovered || resizeHandleMouseArea.containsMouse || resizeHandleMouseArea.isDragging)
        text: qsTr("Resizing vector layers while cropping is not supported.")
        // Hangs centred 20 pixels below the grip on screen at any rotation:
        // the offset is turned back by the frame's rotation and, as the
        // anchor lies in canvas units, divided by the zoom.
        x: (_dx * Math.cos(_theta) + _dy * Math.sin(_theta)) / root._scale
        y: (-_dx * Math.sin(_theta) + _dy * Math.cos(_theta)) / root._scale
        contentItem: Text {
            text: resizingDisabledTooltip.text
            textFormat: Text.PlainText
            color: Theme.themeColors.toolTip.text
            font.pixelSize: 14
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        background: Rectangle {
            color: Theme.colors.orange_400
            radius: 5
            Rectangle {
                width: 12
                height: 12
                rotation: 45
                color: Theme.colors.orange_400
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.top
            }
        }
    }

    MouseArea {
        id: resizeHandleMouseArea

        readonly property bool supportsResizingWhileCropping: !!root._editor.croppingTarget
            && root._editor.croppingTarget.hasImplicitSize
        property bool preserveAspectRatio: false
        property point pressPosition: Qt.point(0, 0)
        property bool isDragging: false
        // This grip opened the running scale.
        property bool _scaleBegun: false
        readonly property bool _condensed: root.isVerticalEdge
            ? root.container.width < root.manipulationLayer._useCondensedEdgeOverflowMaxSize
            : root.container.height < root.manipulationLayer._useCondensedEdgeOverflowMaxSize
        // Outward direction of a side: -1 left/top, 1 right/bottom.
        readonly property real _outward: root.isVerticalEdge ? -root.aboutX : -root.aboutY
        readonly property real _stripStart: _condensed ? (_outward < 0 ? -5 : -1) : -4
        readonly property real _stripWidth: _condensed ? 6 : 8

        objectName: "resizeHandleMouseArea"
        // Corners: the 8-pixel grip, or in a crop the bracket from the outer
        // corner inward. Sides: a strip across the line, the side's length.
        x: root.isCorner ? (root._editor.croppingTarget && root.aboutX < 0 ? -root._bracketW + 4 : -4) / root._scale
            : root.isVerticalEdge ? _stripStart / root._scale : -root.container.width / 2
        y: root.isCorner ? (root._editor.croppingTarget && root.aboutY < 0 ? -root._bracketH + 4 : -4) / root._scale
            : root.isHorizontalEdge ? _stripStart / root._scale : -root.container.height / 2
        width: root.isCorner ? (root._editor.croppingTarget ? root._bracketW : 8) / root._scale
            : root.isVerticalEdge ? _stripWidth / root._scale : root.container.width
        height: root.isCorner ? (root._editor.croppingTarget ? root._bracketH : 8) / root._scale
            : root.isHorizontalEdge ? _stripWidth / root._scale : root.container.height
        visible: !root.isCentral && root._gripsShown
        // In a crop a corner answers only on its L bracket, not in the notch
        // the bracket leaves inside the layer.
        containmentMask: QtObject {
            function contains(point: point) : bool {
                const w = resizeHandleMouseArea.width, h = resizeHandleMouseArea.height
                if (point.x < 0 || point.y < 0 || point.x > w || point.y > h)
                    return false
                if (!root.isCorner || !root._editor.croppingTarget)
                    return true
                const px = point.x * root._scale, py = point.y * root._scale
                const cw = root._bracketW, ch = root._bracketH
                const inNotchX = root.aboutX > 0 ? px > 8 && px < cw : px > 0 && px < cw - 8
                const inNotchY = root.aboutY > 0 ? py > 8 && py < ch : py > 0 && py < ch - 8
                return !(inNotchX && inNotchY)
            }
        }
        enabled: root._editor.isSelectionResizable
            && !(root._editor.croppingTarget && !supportsResizingWhileCropping)
        hoverEnabled: root._editor.isSelectionResizable
        acceptedButtons: Qt.LeftButton
        // The grip, not the view's flickable, keeps the drag.
        drag.target: gripDragTarget
        preventStealing: true
        onSupportsResizingWhileCroppingChanged: root._refreshCursor()

        Item {
            id: gripDragTarget
            width: 1
            height: 1
        }

        onPressed: mouse => {
            isDragging = false
            const viewport = root.manipulationLayer.viewport
            pressPosition = resizeHandleMouseArea.mapToItem(viewport, mouse.x, mouse.y)
            const editor = root._editor
            if (editor.selectedUnlockedItems.length === 1 && editor.selectedUnlockedItem
                    && editor.selectedUnlockedItem.hasImplicitSize && !editor.croppingTarget
                    && (mouse.modifiers & Qt.AltModifier)) {
                editor.enterCroppingMode(editor.selectedUnlockedItem, Orvo.SceneEditor.QuickCrop)
            }
            const dragItems = editor.selectedUnlockedItems.filter(item => item.sceneObjectSource !== undefined)
            preserveAspectRatio = dragItems.some(item => item.keepAspectRatio)
            const box = editor.boundingBox
            root.dragItem.x = box.x
            root.dragItem.y = box.y
            root.dragItem.width = box.width
            root.dragItem.height = box.height
            root.dragItem.rotation = editor.boundingBoxRotation
            CursorOverride.setItemCursor(root.manipulationLayer.cursorOverrideItem, root.manipulationLayer._resizeCursor,
                editor.boundingBoxRotation + root.cursorRotation, root.manipulationLayer._cursorHotpoint)
            SceneManager.beginScaleItems(root.dragItem, dragItems, box)
            _scaleBegun = true
        }
        onPositionChanged: mouse => {
            if (!pressed || !_scaleBegun)
                return
            isDragging = true
            const p = resizeHandleMouseArea.mapToItem(root.manipulationLayer.viewport, mouse.x, mouse.y)
            const editor = root._editor
            SceneManager.scaleItem(root.aboutX, root.aboutY,
                (p.x - pressPosition.x) / root._scale, (p.y - pressPosition.y) / root._scale,
                preserveAspectRatio && !editor.croppingTarget, !!editor.croppingTarget,
                editor.cropMode, mouse.modifiers)
        }
        onReleased: _finish()
        onCanceled: _finish()

        function _finish() {
            isDragging = false
            if (!_scaleBegun)
                return
            _scaleBegun = false
            if (root._editor.croppingTarget && root._editor.cropMode === Orvo.SceneEditor.QuickCrop)
                root._editor.applyCrop()
            SceneManager.endScaleItems()
            SceneManager.clearSnappingModel()
            CursorOverride.unsetItemCursor(root.manipulationLayer.cursorOverrideItem)
        }
    }
}
