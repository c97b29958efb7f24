import QtQuick
import QtQml.Models
import Orvo as Orvo
import Orvo.SceneEditor

// The mouse area of a canvas through which the selected layers are moved by
// dragging, layers are selected by clicking, a grouped layer is reached by a
// double click and the layer menu is asked for with the right button. The
// layer hit controls inside it report, top-most first, which layers lie
// under a press before the area's own handling runs.
// A press that ends without a release (a grab taken elsewhere) ends its
// drag as a release would, so no translation stays open.
MouseArea {
    id: root

    required property Orvo.SceneEditor sceneEditor
    required property QtObject sceneEditorViewControl
    required property real viewPortScale
    // Maps a point of the area into canvas coordinates.
    required property var mapPointToCanvas
    // The App API asked for the layer menu and reveals; null means `App`.
    property QtObject appApi: null

    property int lockCoordinate: SceneManager.NoLock
    readonly property int _xyAxisLockOffset: 10
    property bool wasRightButton: false
    property bool hasDragged: false
    property var originalPos: []
    property point originalMousePos: Qt.point(0, 0)
    readonly property int _minDragThresholdSquared: 2
    property point _pressPos: Qt.point(0, 0)
    property var pressedItems: []
    property bool deferSelectionLogic: false
    // The last screen position of the pointer seen. Kept in screen
    // coordinates: the area itself moves with the layers it drags.
    property point _lastPointerGlobal: Qt.point(0, 0)

    readonly property QtObject _appApi: root.appApi ?? Orvo.App

    function setItemPressed(item) {
        if (!item || item.isEffectivelyLocked)
            return
        root.pressedItems = root.pressedItems.concat([item])
    }

    function resetPressedItems() { root.pressedItems = [] }

    function mapPointToGlobal(x, y) { return root.mapToGlobal(x, y) }

    function selectPressedItem(item, selectionModel, flag) {
        if (!item || !selectionModel || !item.scene || selectionModel.model !== item.scene.layers)
            return false
        const index = item.scene.layers.indexOf(item)
        if (!index.valid)
            return false
        selectionModel.autoCorrectedSelect(index, flag)
        return true
    }

    function _currentPositions() {
        return root.sceneEditor.selectedUnlockedItems.map(item => Qt.point(item.x, item.y))
    }

    function updateCoordinateLock(lock) {
        const items = root.sceneEditor.selectedUnlockedItems
        if (items.length === 0)
            return
        root.lockCoordinate = lock
        const pointer = root._lastPointerGlobal
        if (lock === SceneManager.XLock) {
            root.originalPos = items.map((item, i) => Qt.point(root.originalPos[i].x, item.y))
            root.originalMousePos = Qt.point(root.originalMousePos.x, pointer.y)
        } else if (lock === SceneManager.YLock) {
            root.originalPos = items.map((item, i) => Qt.point(item.x, root.originalPos[i].y))
            root.originalMousePos = Qt.point(pointer.x, root.originalMousePos.y)
        }
    }

    function translateItems(items, originalPositions, deltaX, deltaY, modifiers) {
        const target = root.sceneEditor.croppingTarget
        const cropping = !!target
        let rect, offset, scale
        if (cropping) {
            rect = Qt.rect(target.x, target.y, target.width, target.height)
            offset = Qt.point(target.offsetX, target.offsetY)
            scale = Qt.point(target.scaleX, target.scaleY)
        }
        SceneManager.translateItems(items, originalPositions, deltaX, deltaY, cropping)
        if (cropping)
            SceneManager.realignView(target, rect, offset, scale)
        SceneManager.translationSnap(root.sceneEditor.boundingBox, root.sceneEditor.boundingBoxRotation,
                                     items, root.lockCoordinate, cropping, modifiers)
        if (cropping)
            SceneManager.realignView(target, rect, offset, scale)
    }

    function _rebase(pointerGlobal) {
        root.originalPos = root._currentPositions()
        root.originalMousePos = pointerGlobal
    }

    // The release steps: the drag becomes one undo step.
    function _endDrag() {
        if (!root.hasDragged)
            return
        SceneManager.clearSnappingModel()
        SceneManager.endTranslateItems()
        root.sceneEditor.selectionDragActive = false
        root._pressPos = Qt.point(0, 0)
    }

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    preventStealing: true
    hoverEnabled: false

    onPressed: mouse => {
        root.wasRightButton = mouse.button === Qt.RightButton
        // Before any selection change resizes this area.
        root._pressPos = root.mapPointToGlobal(mouse.x, mouse.y)
        root._lastPointerGlobal = root._pressPos
        root.hasDragged = false
        root.deferSelectionLogic = false
        const scene = root.sceneEditor.scene
        if (root.pressedItems.length > 0 && scene) {
            const canvasPoint = root.mapPointToCanvas(mouse.x, mouse.y)
            if (!root.sceneEditor.boundingBoxContains(canvasPoint)) {
                const toggle = (mouse.modifiers & Qt.ShiftModifier) && !root.wasRightButton
                if (!root.selectPressedItem(root.pressedItems[0], scene.selectionModel,
                        toggle ? ItemSelectionModel.Toggle : ItemSelectionModel.ClearAndSelect)) {
                    root.pressedItems = []
                    return
                }
            } else {
                root.deferSelectionLogic = !root.wasRightButton
            }
        }
        if (root.sceneEditor.selectedUnlockedItems.length > 0)
            root._rebase(root._pressPos)
    }

    onPositionChanged: mouse => {
        const pointer = root.mapPointToGlobal(mouse.x, mouse.y)
        root._lastPointerGlobal = pointer
        const items = root.sceneEditor.selectedUnlockedItems
        if (root.wasRightButton || items.length === 0)
            return
        root.forceActiveFocus(Qt.MouseFocusReason)
        if (!root.hasDragged) {
            root.hasDragged = true
            return
        }
        if (!root.sceneEditor.selectionDragActive) {
            const dx = pointer.x - root._pressPos.x, dy = pointer.y - root._pressPos.y
            if (dx * dx + dy * dy > root._minDragThresholdSquared)
                root.sceneEditor.selectionDragActive = true
        }
        let rawX = root.lockCoordinate === SceneManager.XLock ? 0 : pointer.x - root.originalMousePos.x
        let rawY = root.lockCoordinate === SceneManager.YLock ? 0 : pointer.y - root.originalMousePos.y
        let deltaX = rawX / root.viewPortScale
        let deltaY = rawY / root.viewPortScale
        const shift = (mouse.modifiers & Qt.ShiftModifier) !== 0
        if (shift && root.lockCoordinate === SceneManager.NoLock) {
            if (Math.abs(deltaX) > root._xyAxisLockOffset) {
                root.updateCoordinateLock(SceneManager.YLock)
                deltaY = 0
            }
            if (Math.abs(deltaY) > root._xyAxisLockOffset) {
                root.updateCoordinateLock(SceneManager.XLock)
                deltaX = 0
            }
        } else if (!shift && root.lockCoordinate !== SceneManager.NoLock) {
            root.lockCoordinate = SceneManager.NoLock
        }
        root.translateItems(items, root.originalPos, deltaX, deltaY, mouse.modifiers)
    }

    onReleased: root._endDrag()
    onCanceled: {
        root._endDrag()
        root.pressedItems = []
    }

    onClicked: mouse => {
        const scene = root.sceneEditor.scene
        if (!root.hasDragged && scene) {
            const shift = (mouse.modifiers & Qt.ShiftModifier) !== 0
            if (root.deferSelectionLogic && root.pressedItems.length > 0) {
                root.selectPressedItem(root.pressedItems[0], scene.selectionModel,
                    shift ? ItemSelectionModel.Toggle : ItemSelectionModel.ClearAndSelect)
            } else if (root.pressedItems.length === 0 && !shift && !root.wasRightButton) {
                scene.selectionModel.clear()
            }
        }
        root.pressedItems = []
        if (root.wasRightButton && root.Window.window) {
            const content = root.Window.window.contentItem
            root._appApi.openSceneObjectContextMenu({ parentItem: content,
                targetPoint: root.mapToItem(content, mouse.x, mouse.y) })
        }
    }

    onDoubleClicked: mouse => {
        const scene = root.sceneEditor.scene
        if (!root.hasDragged && root.pressedItems.length > 0 && scene) {
            if (root.sceneEditor.croppingTarget)
                root.sceneEditor.applyCrop()
            const children = scene.layers.directChildren(root.pressedItems[0])
            for (let i = 1; i < root.pressedItems.length; ++i) {
                const candidate = root.pressedItems[i]
                if (children.indexOf(candidate) >= 0) {
                    if (candidate.sceneObjectSource !== undefined)
                        root._appApi.revealSceneObject(candidate)
                    break
                }
            }
        }
        root.pressedItems = []
    }

    // A press that ended away from the area gets neither click nor double
    // click; its layers must not carry over to the next press.
    onPressedChanged: {
        if (!root.pressed)
            Qt.callLater(() => { if (!root.pressed) root.pressedItems = [] })
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Shift && root.pressed
                && root.sceneEditor.selectedUnlockedItems.length > 0)
            root._rebase(root._lastPointerGlobal)
        event.accepted = false
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Shift && root.pressed && root.lockCoordinate !== SceneManager.NoLock) {
            const items = root.sceneEditor.selectedUnlockedItems
            if (items.length > 0) {
                root.lockCoordinate = SceneManager.NoLock
                const pointer = root._lastPointerGlobal
                root.translateItems(items, root.originalPos,
                    (pointer.x - root.originalMousePos.x) / root.viewPortScale,
                    (pointer.y - root.originalMousePos.y) / root.viewPortScale, event.modifiers)
            }
        }
        event.accepted = false
    }

    Connections {
        target: root.sceneEditor
        function onSelectedUnlockedItemsChanged() {
            if (root.pressed)
                root._rebase(root._lastPointerGlobal)
        }
    }
}
