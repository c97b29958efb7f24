import QtQuick
import QtQuick.Shapes
import Orvo as Orvo
import Orvo.Theme
import Orvo.SceneEditor

// The interactive overlay of one canvas, in canvas units: the hover box,
// reveal highlights, an invisible hit control over every layer inside the
// move area, the crop mask and the dashed selection and crop indicators,
// and the resize frame with its grips. It draws no layer content.
// Rotation handles, corner radius handles, file drops and the layers' own
// viewport views are not part of it yet.
Item {
    id: root

    required property Item sceneEditorView
    required property Item cursorOverrideItem
    required property Orvo.SceneEditor sceneEditor
    required property QtObject sceneEditorViewControl
    required property real viewPortScale
    required property color selectionColor

    // The App API whose reveal requests it follows; null means `App`.
    property QtObject appApi: null
    property bool hideSelectionControls: false
    readonly property Item viewport: root.sceneEditorView ? root.sceneEditorView.viewport : null
    readonly property QtObject scene: root.sceneEditor ? root.sceneEditor.scene : null
    readonly property bool gripHovered: root._anyChild(resizeHandleGrid, "hovered")
    readonly property bool resizeHandleActive: root._anyChild(resizeHandleGrid, "active")
    readonly property bool rotationHandleHovered: root._anyChild(rotationManipulationControlsContainer, "hovered")
    readonly property bool rotationHandleActive: root._anyChild(rotationManipulationControlsContainer, "isDragging")
    readonly property var rotationProps: ({})
    readonly property bool isInteractiveWebLayerSelected: {
        const item = root.sceneEditor ? root.sceneEditor.selectedUnlockedItem : null
        if (!item || root.sceneEditor.selectedUnlockedItems.length !== 1)
            return false
        // By the layer's class: a web page or an overlay web app layer.
        return /^(BrowserCaptureDevice|QelmOverlayCaptureDevice)(_QML|\()/.test(String(item))
    }
    property var _pendingHighlightObjects: []

    readonly property int _edgeWidth: 2
    readonly property int _cornerHandleSize: 8
    readonly property int _edgeResizeHandleMaxSize: 20
    readonly property int _edgeContainmentOverflow: root._cornerHandleSize
    readonly property int _useCondensedEdgeOverflowMaxSize: Math.trunc(100 / root.viewPortScale)
    readonly property real _toolTipMargin: 8 / root.viewPortScale
    readonly property real _rotationGripSize: 40 / root.viewPortScale
    readonly property url _rotationCursor: Theme.imageIcons.cornerRotationTopLeftIcon
    readonly property url _resizeCursor: Theme.imageIcons.resizeCornerTopLeftBottomRightIcon
    readonly property url _croppingDisabledCursor: Theme.imageIcons.triangleWarningIcon
    readonly property point _cursorHotpoint: Qt.point(-1, -1)
    readonly property color _manipControlsAccentColor: root.sceneEditor && root.sceneEditor.croppingTarget
        ? Theme.themeColors.manipulationControl.croppedAccent : root.selectionColor
    readonly property color _disabledCroppingHandleColor: Theme.themeColors.manipulationControl.disabledCroppedHandleColor

    readonly property QtObject _appApi: root.appApi ?? Orvo.App

    function _anyChild(container, name) {
        const children = container.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i][name] === true)
                return true
        }
        return false
    }

    function _sameRect(a, b) {
        return a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height
    }

    function _acquireHighlightRect() {
        for (let i = 0; i < highlightPool.count; ++i) {
            const rect = highlightPool.itemAt(i)
            if (rect && !rect.visible)
                return rect
        }
        return null
    }

    function _serveHighlights() {
        const pending = root._pendingHighlightObjects
        root._pendingHighlightObjects = []
        for (let i = 0; i < pending.length; ++i) {
            const layer = pending[i]
            if (!layer || layer.scene !== root.scene)
                continue
            const rect = root._acquireHighlightRect()
            if (!rect) {
                root._pendingHighlightObjects = pending.slice(i)
                highlightDebounceTimer.start()
                return
            }
            rect.x = layer.x
            rect.y = layer.y
            rect.rotation = layer.rotation
            rect.width = Math.max(layer.width, 1 / root.viewPortScale)
            rect.height = Math.max(layer.height, 1 / root.viewPortScale)
            rect.opacity = 1
            rect.visible = true
            rect.fadeAnim.start()
        }
    }

    Timer {
        id: highlightDebounceTimer
        interval: 50
        repeat: false
        onTriggered: root._serveHighlights()
    }

    Connections {
        target: root._appApi
        ignoreUnknownSignals: true
        function onRevealSceneObjects(sceneObjects, props) {
            if (!props || props.highlight !== true)
                return
            root._pendingHighlightObjects = root._pendingHighlightObjects.concat(Array.from(sceneObjects))
            if (!highlightDebounceTimer.running)
                highlightDebounceTimer.start()
        }
    }

    // The hover box.
    Rectangle {
        id: hoverIndicator

        readonly property QtObject _item: root.sceneEditor ? root.sceneEditor.hoveredItem : null

        objectName: "hoverIndicator"
        visible: !!_item && root.sceneEditor.selectedUnlockedItems.indexOf(_item) < 0
        opacity: visible ? 1 : 0
        x: _item ? _item.x : 0
        y: _item ? _item.y : 0
        width: _item ? Math.max(_item.width, 1 / root.viewPortScale) : 0
        height: _item ? Math.max(_item.height, 1 / root.viewPortScale) : 0
        rotation: _item ? _item.rotation : 0
        color: "transparent"
        border.width: root._edgeWidth / root.viewPortScale
        border.color: root.selectionColor
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.InOutCubic } }
    }

    Repeater {
        id: highlightPool
        model: 10
        CanvasHighlightRect {
            objectName: "canvasHighlightRect"
            viewPortScale: root.viewPortScale
        }
    }

    BoundingBoxTranslationArea {
        id: boundingBoxTranslationArea

        readonly property bool _fillResizeContainer: !!root.sceneEditor
            && root.sceneEditor.selectedItems.length > 0
            && root._sameRect(root.sceneEditor.boundingBox, root.sceneEditor.potentialBoundingBox)

        objectName: "boundingBoxTranslationArea"
        x: _fillResizeContainer ? resizeControlsContainer.x : root.sceneEditor.potentialBoundingBox.x
        y: _fillResizeContainer ? resizeControlsContainer.y : root.sceneEditor.potentialBoundingBox.y
        width: _fillResizeContainer ? resizeControlsContainer.width : root.sceneEditor.potentialBoundingBox.width
        height: _fillResizeContainer ? resizeControlsContainer.height : root.sceneEditor.potentialBoundingBox.height
        rotation: _fillResizeContainer ? resizeControlsContainer.rotation
                                       : root.sceneEditor.potentialBoundingBoxRotation
        sceneEditor: root.sceneEditor
        sceneEditorViewControl: root.sceneEditorViewControl
        viewPortScale: root.viewPortScale
        appApi: root.appApi
        mapPointToCanvas: (px, py) => boundingBoxTranslationArea.mapToItem(root, px, py)

        Item {
            id: repeaterContainer
            width: boundingBoxTranslationArea.width
            height: boundingBoxTranslationArea.height
            // Undoes the area's own placement: inside, coordinates are the
            // canvas's.
            transform: [
                Rotation {
                    origin.x: boundingBoxTranslationArea.width / 2
                    origin.y: boundingBoxTranslationArea.height / 2
                    angle: -boundingBoxTranslationArea.rotation
                },
                Translate { x: -boundingBoxTranslationArea.x; y: -boundingBoxTranslationArea.y }
            ]

            Repeater {
                model: root.scene ? root.scene.reversedLayersList : null
                delegate: SceneObjectControl {
                    required property QtObject object
                    x: object ? object.x : 0
                    y: object ? object.y : 0
                    width: object ? object.width : 0
                    height: object ? object.height : 0
                    rotation: object ? object.rotation : 0
                    sceneEditor: root.sceneEditor
                    targetItem: object
                    enabled: !!object && !object.isEffectivelyLocked && !root.gripHovered
                        && !root.rotationHandleActive && !hasTopLevelSelectedChild
                    onItemPressed: item => boundingBoxTranslationArea.setItemPressed(item)
                }
            }
        }
    }

    // The crop mask: four dark rectangles around the crop target.
    Item {
        id: croppingMaskContainer

        readonly property QtObject _target: root.sceneEditor ? root.sceneEditor.croppingTarget : null
        readonly property real maxSize: {
            const v = root.viewport
            const viewportDiagonal = v ? Math.sqrt(v.contentWidth * v.contentWidth + v.contentHeight * v.contentHeight) : 0
            const sx = root.scene ? root.scene.width / 2 : 0, sy = root.scene ? root.scene.height / 2 : 0
            const dx = x + width / 2 - sx, dy = y + height / 2 - sy
            return 2 * Math.sqrt(dx * dx + dy * dy) + viewportDiagonal / root.viewPortScale
        }

        objectName: "croppingMaskContainer"
        x: _target ? _target.x : 0
        y: _target ? _target.y : 0
        width: _target ? _target.width : 0
        height: _target ? _target.height : 0
        rotation: _target ? _target.rotation : 0
        opacity: _target ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutSine } }

        component MaskRect: Rectangle { color: "black"; opacity: 0.4 }
        MaskRect {
            width: croppingMaskContainer.maxSize; height: croppingMaskContainer.maxSize
            anchors.bottom: parent.top; anchors.horizontalCenter: parent.horizontalCenter
        }
        MaskRect {
            width: croppingMaskContainer.maxSize; height: croppingMaskContainer.maxSize
            anchors.top: parent.bottom; anchors.horizontalCenter: parent.horizontalCenter
        }
        MaskRect {
            width: croppingMaskContainer.maxSize; height: parent.height
            anchors.right: parent.left; anchors.top: parent.top
        }
        MaskRect {
            width: croppingMaskContainer.maxSize; height: parent.height
            anchors.left: parent.right; anchors.top: parent.top
        }
    }

    // The dotted axis-aligned box of one rotated layer.
    Shape {
        id: boundingIndicator

        readonly property QtObject _item: root.sceneEditor ? root.sceneEditor.selectedUnlockedItem : null
        readonly property rect _box: _item ? _item.boundingBox : Qt.rect(0, 0, 0, 0)

        objectName: "boundingIndicator"
        x: _box.x
        y: _box.y
        width: _box.width
        height: _box.height
        opacity: 0.5
        visible: !!_item && root.sceneEditor.selectedUnlockedItems.length === 1 && (_item.rotation % 90) !== 0
        DashedRectPath {
            shapeWidth: boundingIndicator.width
            shapeHeight: boundingIndicator.height
            strokeWidth: 1 / root.viewPortScale
            strokeColor: root._manipControlsAccentColor
            dashPattern: [1, 5]
        }
    }

    // The dashed edge of the crop target.
    Shape {
        id: croppingEdgeIndicator
        objectName: "croppingEdgeIndicator"
        x: croppingMaskContainer.x
        y: croppingMaskContainer.y
        width: croppingMaskContainer.width
        height: croppingMaskContainer.height
        rotation: croppingMaskContainer.rotation
        antialiasing: true
        visible: !!root.sceneEditor && !!root.sceneEditor.croppingTarget
            && root.sceneEditor.cropMode !== Orvo.SceneEditor.QuickCrop
        DashedRectPath {
            shapeWidth: croppingEdgeIndicator.width
            shapeHeight: croppingEdgeIndicator.height
            strokeWidth: 3 / root.viewPortScale
            strokeColor: root._manipControlsAccentColor
            dashPattern: [3, 5]
        }
    }

    // Filled by the rotation handles; empty until they exist.
    Item {
        id: rotationManipulationControlsContainer
        anchors.fill: parent
    }

    // The resize frame: the invisible drag item of a scale, and the grips.
    Item {
        id: scaleVizualizerRect
        objectName: "scaleVizualizerRect"
        visible: false
    }

    Item {
        id: resizeControlsContainer

        readonly property rect _box: root.sceneEditor ? root.sceneEditor.boundingBox : Qt.rect(0, 0, 0, 0)
        readonly property real horizontalOffset: Math.max(root._cornerHandleSize / 2 - _box.width, 0) / root.viewPortScale
        readonly property real verticalOffset: Math.max(root._cornerHandleSize / 2 - _box.height, 0) / root.viewPortScale

        objectName: "resizeControlsContainer"
        x: _box.x - horizontalOffset
        y: _box.y - verticalOffset
        width: Math.max(_box.width, 8 / root.viewPortScale)
        height: Math.max(_box.height, 8 / root.viewPortScale)
        rotation: root.sceneEditor ? root.sceneEditor.boundingBoxRotation : 0
        visible: !root.hideSelectionControls && !(root.sceneEditor.selectedUnlockedItems.length === 1
            && root.sceneEditor.selectedUnlockedItems[0] instanceof Orvo.GroupSceneObject)

        Item {
            id: resizeHandleGrid
            objectName: "resizeHandleGrid"
            anchors.fill: parent
            visible: !!root.sceneEditor && root.sceneEditor.selectedUnlockedItems.length > 0

            Repeater {
                model: ResizeAreasModel {}
                delegate: ResizeHandle {
                    manipulationLayer: root
                    container: resizeControlsContainer
                    dragItem: scaleVizualizerRect
                }
            }
        }
    }
}
