import QtQuick
import QtQuick.Controls
import Orvo as Orvo
import Orvo.Theme
import Orvo.UICore as Ui
import Orvo.SceneEditor

// The canvas pane of one canvas: the scene at a zoom inside a scrollable
// viewport, the manipulation layers on top of it, rubber-band selection, pan
// while Space is held, zoom by Control-wheel, pinch and the zoom menu, the
// right-click request for the layer menu, and the Cancel and Done buttons of
// a crop. The zoom arithmetic is the view control's; selection and crop
// state are the controller's.
FocusScope {
    id: root

    required property Orvo.SceneEditor controller
    required property QtObject sceneRenderer
    required property color selectionColor
    // The session and the App API the view reads and asks; null means the
    // `Session` and `App` singletons. Tests hand in others.
    property QtObject session: null
    property QtObject appApi: null

    readonly property QtObject scene: root.controller ? root.controller.scene : null
    readonly property bool debug: false
    readonly property bool autofit: zoomControls.autoFitMenuItem.checked
    readonly property alias canvas: canvasItem
    readonly property alias viewport: viewport
    readonly property SceneEditorViewControl sceneEditorViewControl: SceneEditorViewControl {
        viewport: viewport
        controller: root.controller
        scene: root.scene
        autoFitMenuItem: zoomControls.autoFitMenuItem
    }
    // Names the floating bar's quick crops.
    enum QuickCropType { SquareCrop, CircleCrop, VerticalCrop }

    readonly property QtObject _session: root.session ?? Orvo.Session
    readonly property QtObject _appApi: root.appApi ?? Orvo.App
    readonly property int _canvasWidth: root.scene ? root.scene.width : 0
    readonly property int _canvasHeight: root.scene ? root.scene.height : 0
    readonly property int _viewportControlsMargin: 16
    property point _initialCropOffset: Qt.point(0, 0)
    property size _initialCropSize: Qt.size(0, 0)

    function _enterCropMode() {
        const target = viewportControls.potentialCroppingTarget
        if (!target || !target.isCroppable)
            return
        root.controller.enterCroppingMode(target, Orvo.SceneEditor.Crop)
        const cropping = root.controller.croppingTarget
        if (!cropping)
            return
        root._initialCropOffset = Qt.point(cropping.offsetX, cropping.offsetY)
        root._initialCropSize = Qt.size(cropping.width, cropping.height)
    }

    function _resetRadii() {
        const target = viewportControls.potentialCroppingTarget
        if (!target)
            return
        target.radii = Orvo.ValueTypeFactory.radii(0)
    }

    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat)
            viewport.interactive = true
        event.accepted = false
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat)
            viewport.interactive = false
        event.accepted = false
    }
    onActiveFocusChanged: {
        if (!root.activeFocus && viewport.interactive)
            viewport.interactive = false
    }

    // A crop in progress is kept when the editing focus moves to another
    // scene.
    Connections {
        target: root._session
        ignoreUnknownSignals: true
        function onFocusedSceneChanged() {
            if (root.controller)
                root.controller.applyCrop()
        }
    }

    Timer {
        id: resizeCanvasTimer
        interval: 200
        repeat: false
        onTriggered: root.sceneEditorViewControl.fitCanvas()
    }

    // A burst of size changes refits once, 200 ms after its first change.
    function _scheduleRefit() {
        if (root.autofit && !resizeCanvasTimer.running)
            resizeCanvasTimer.start()
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: root._appApi.viewportBackgroundColor
        border.width: 1
        border.color: root._appApi.accessibilityShowFocusedPane && root.activeFocus
            ? Theme.themeColors.focusAreaColors.borderFocused : root._appApi.viewportBackgroundColor
    }

    TapHandler {
        id: contextMenuTapHandler
        acceptedButtons: Qt.RightButton
        enabled: !viewport.interactive
        onSingleTapped: eventPoint => {
            if (root.scene)
                root.scene.selectionModel.clear()
            root._appApi.openSceneObjectContextMenu({ parentItem: root, targetPoint: eventPoint.position })
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        enabled: viewport.interactive
        cursorShape: !viewport.interactive ? Qt.ArrowCursor
            : viewport.pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    }

    Ui.DesktopFlickable {
        id: viewport

        // The content point, as fractions of the content size, held at the
        // centre of the visible area; the scroll position follows it.
        property point visualCenter: Qt.point(0.5, 0.5)
        property real canvasMargins: 40
        readonly property real baseWidth: root._canvasWidth + 2 * viewport.canvasMargins
        readonly property real baseHeight: root._canvasHeight + 2 * viewport.canvasMargins

        objectName: "viewport"
        anchors.fill: parent
        focus: true
        clip: true
        interactive: false
        draggingEnabled: true
        boundsMovement: Flickable.StopAtBounds
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(root._canvasWidth * root.sceneEditorViewControl.zoomScale, viewport.width)
        contentHeight: Math.max(root._canvasHeight * root.sceneEditorViewControl.zoomScale, viewport.height)
        contentX: viewport.contentWidth * viewport.visualCenter.x - viewport.width / 2
        contentY: viewport.contentHeight * viewport.visualCenter.y - viewport.height / 2

        onWidthChanged: root._scheduleRefit()
        onHeightChanged: root._scheduleRefit()
        onBaseWidthChanged: root._scheduleRefit()
        onBaseHeightChanged: root._scheduleRefit()

        Ui.ScrollBar.horizontal: Ui.ScrollBar {
            objectName: "Scene Editor Horizontal Scroll Bar"
            orientation: Qt.Horizontal
            policy: viewport.contentWidth > viewport.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            onPositionChanged: {
                if (pressed)
                    viewport.visualCenter = Qt.point(position + size / 2, viewport.visualCenter.y)
            }
            onSizeChanged: {
                if (size >= 1)
                    viewport.visualCenter = Qt.point(0.5, viewport.visualCenter.y)
            }
        }
        Ui.ScrollBar.vertical: Ui.ScrollBar {
            objectName: "Scene Editor Vertical Scroll Bar"
            orientation: Qt.Vertical
            policy: viewport.contentHeight > viewport.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            onPositionChanged: {
                if (pressed)
                    viewport.visualCenter = Qt.point(viewport.visualCenter.x, position + size / 2)
            }
            onSizeChanged: {
                if (size >= 1)
                    viewport.visualCenter = Qt.point(viewport.visualCenter.x, 0.5)
            }
        }

        PinchArea {
            id: pinchArea

            property point _startPoint: Qt.point(0, 0)

            width: viewport.contentWidth
            height: viewport.contentHeight
            pinch.minimumScale: root.sceneEditorViewControl.minScale
            pinch.maximumScale: root.sceneEditorViewControl.maxScale
            onPinchStarted: pinch => pinchArea._startPoint = pinch.startPoint1
            onPinchUpdated: pinch => root.sceneEditorViewControl.zoomToPoint(
                pinchArea._startPoint.x, pinchArea._startPoint.y, Math.pow(pinch.scale, 1 / 40))

            // The canvas's pointer items lie inside the pinch area, which
            // sees the touches of a pinch before its children take them.
            MouseArea {
                id: selectionBoxMouseArea

                property point pressPosition: Qt.point(0, 0)
                property bool wasDrag: false
                property var originalSelection: null

                objectName: "Selection Box Mouse Area"
                width: viewport.contentWidth
                height: viewport.contentHeight
                acceptedButtons: Qt.LeftButton
                enabled: !viewport.interactive && !!root.controller && !root.controller.croppingTarget
                // The mouse area, not the flickable, keeps the drag.
                drag.target: selectionDragTarget
                drag.threshold: 1

                onPressed: mouse => {
                    selectionBoxIndicator.width = 0
                    selectionBoxIndicator.height = 0
                    pressPosition = Qt.point(mouse.x, mouse.y)
                    wasDrag = false
                    if (!root.activeFocus) {
                        console.debug("Forcing active focus due to selection box mouse area.")
                        root.forceActiveFocus(Qt.MouseFocusReason)
                    }
                }
                onPositionChanged: mouse => {
                    if (!pressed || !root.scene)
                        return
                    wasDrag = true
                    if (originalSelection === null) {
                        originalSelection = (mouse.modifiers & Qt.ShiftModifier)
                            ? root.scene.selectionModel.selection : []
                    }
                    const left = Math.min(pressPosition.x, mouse.x)
                    const top = Math.min(pressPosition.y, mouse.y)
                    const box = Qt.rect(left, top, Math.abs(mouse.x - pressPosition.x),
                                        Math.abs(mouse.y - pressPosition.y))
                    selectionBoxIndicator.x = box.x
                    selectionBoxIndicator.y = box.y
                    selectionBoxIndicator.width = box.width
                    selectionBoxIndicator.height = box.height
                    const canvasBox = selectionBoxMouseArea.mapToItem(canvasAnchor, box)
                    root.controller.updateSelectionBox(canvasBox, mouse.modifiers, originalSelection)
                }
                onReleased: mouse => {
                    if (!wasDrag) {
                        selectionBoxMouseArea.forceActiveFocus(Qt.MouseFocusReason)
                        if (!(mouse.modifiers & Qt.ShiftModifier) && root.scene)
                            root.scene.selectionModel.clear()
                    }
                    _reset()
                }
                onCanceled: _reset()

                function _reset() {
                    selectionBoxIndicator.width = 0
                    selectionBoxIndicator.height = 0
                    originalSelection = null
                    pressPosition = Qt.point(0, 0)
                    wasDrag = false
                }

                Item {
                    id: selectionDragTarget
                    width: 1
                    height: 1
                }
            }

            Item {
                id: canvasAnchor

                objectName: "canvasAnchor"
                width: root._canvasWidth
                height: root._canvasHeight
                x: (viewport.contentWidth - width) / 2
                y: (viewport.contentHeight - height) / 2
                transform: Scale {
                    origin.x: canvasAnchor.width / 2
                    origin.y: canvasAnchor.height / 2
                    xScale: root.sceneEditorViewControl.zoomScale
                    yScale: root.sceneEditorViewControl.zoomScale
                }

                SceneCanvas {
                    id: canvasItem

                    // Whether the floating bar fits above the potential crop
                    // target inside the viewport.
                    readonly property bool isObjectInVisibleArea: {
                        const target = viewportControls.potentialCroppingTarget
                        if (!target)
                            return false
                        const z = root.sceneEditorViewControl.zoomScale
                        const cx = viewport.contentWidth / 2, cy = viewport.contentHeight / 2
                        const tx = (canvasAnchor.x - cx) * z + cx, ty = (canvasAnchor.y - cy) * z + cy
                        const box = target.boundingBox
                        const r = Qt.rect(box.x * z + tx - viewport.contentX, box.y * z + ty - viewport.contentY,
                                          box.width * z, box.height * z)
                        const w = canvasItem.floatingBarWidth, h = canvasItem.floatingBarHeight
                        const left = r.x + (r.width / 2 - w / 2)
                        const right = r.x + r.width - (r.width / 2 - w / 2)
                        const top = r.y - (h + 8)
                        const bottom = r.y + r.height / 2
                        return left > 0 && right < viewport.width && top > 0 && bottom < viewport.height
                    }
                    property real floatingBarWidth: 0
                    property real floatingBarHeight: 0

                    anchors.fill: parent
                    enabled: !viewport.interactive
                    sceneEditorView: root
                    sceneRenderer: root.sceneRenderer
                    cursorOverrideItem: cursorOverrideItem
                    viewPortScale: root.sceneEditorViewControl.zoomScale
                    sceneEditor: root.controller
                    sceneEditorViewControl: root.sceneEditorViewControl
                    selectionColor: root.selectionColor
                    session: root._session
                    appApi: root._appApi
                    // Keeps the Space release reaching the view in pan mode.
                    onEnabledChanged: {
                        if (!enabled)
                            root.forceActiveFocus()
                    }
                }
            }

            Rectangle {
                id: selectionBoxIndicator
                objectName: "selectionBoxIndicator"
                visible: selectionBoxMouseArea.drag.active
                color: Qt.rgba(Theme.themeColors.manipulationControl.defaultAccent.r,
                    Theme.themeColors.manipulationControl.defaultAccent.g,
                    Theme.themeColors.manipulationControl.defaultAccent.b, 0.3)
                border.width: 2
                border.color: Theme.themeColors.manipulationControl.defaultAccent
            }

            Item {
                id: cursorOverrideItem
                objectName: "cursorOverrideItem"
                width: viewport.contentWidth
                height: viewport.contentHeight
                enabled: false
            }
        }

        WheelHandler {
            id: zoomWheelHandler
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: event => {
                if (event.angleDelta.y === 0)
                    return
                const p = zoomWheelHandler.point.position
                root.sceneEditorViewControl.zoomToPoint(p.x, p.y, event.angleDelta.y > 0 ? 1.1 : 0.9)
            }
        }
    }

    Row {
        id: viewportControls

        readonly property QtObject potentialCroppingTarget: {
            const item = root.controller ? root.controller.selectedUnlockedItem : null
            return item && item.sceneObjectSource !== undefined ? item : null
        }
        readonly property bool _stacked: root.width < 400 && zoomControls.visible

        objectName: "viewportControls"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root._viewportControlsMargin
            + (viewportControls._stacked ? zoomControls.height + root._viewportControlsMargin : 0)
        width: Math.min(implicitWidth, root.width - 16)
        visible: !!root.controller && !!root.controller.selectedUnlockedItem && root.focus

        CropButtonsBar {
            id: cropButtonsBase
            objectName: "cropButtonsBase"
            width: viewportControls.width
            controller: root.controller
            target: viewportControls.potentialCroppingTarget
            initialCropOffset: root._initialCropOffset
            initialCropSize: root._initialCropSize
            slimButtonsMode: root.width < 150
        }
    }

    ZoomComboBox {
        id: zoomControls
        objectName: "zoomControls"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root._viewportControlsMargin
        visible: root.focus
        viewControl: root.sceneEditorViewControl
        slimProfile: root.width - 2 * root._viewportControlsMargin < 100
    }

    DebugRectangle {
        z: 100
        visible: root.debug
        text: "Size: " + viewport.width + "x" + viewport.height + "\n\n"
            + "Origin: " + viewport.originX + ", " + viewport.originY + "\n\n"
            + "ZoomScale: " + root.sceneEditorViewControl.zoomScale.toFixed(2) + "\n\n"
            + "Content Size: " + viewport.contentWidth.toFixed(2) + "x" + viewport.contentHeight.toFixed(2) + "\n\n"
            + "Content Pos: " + viewport.contentX.toFixed(2) + ", " + viewport.contentY.toFixed(2) + "\n\n"
            + "Scale: " + root.controller.scale.toFixed(2) + "\n\n"
            + "MinScale: " + root.controller.minScale.toFixed(2) + "\n\n"
    }
}
