import QtQuick
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings

// The commands of the main window that edit the layers of the scene with the
// editing focus: visibility and lock, alignment on the canvas, flips,
// deletion, fitting, crop and transform resets, grouping, stacking order,
// duplication and revealing a duplicator's source. Every command does
// nothing without a focused scene or when its selection condition does not
// hold; the conditions are tested again when a command runs. Moving layers
// with the keyboard checks its arguments, then moves the editor's selected
// unlocked layers.
QtObject {
    id: root

    // The main window; its session gives the focused scene.
    required property var window
    // The layer controller; null means the scene editor's
    // SceneObjectController. Tests hand in another.
    property QtObject layerController: null
    // The App API; null means `Orvo.App`.
    property QtObject appApi: null

    function _session() { return root.window.currentSession() }
    function _scene() { const s = root._session(); return s ? s.focusedScene : null }
    function _controller() { return root.layerController || SceneObjectController }
    function _app() { return root.appApi || Orvo.App }
    // Scenes handed in by tests may lack parts; a missing part reads as an
    // empty selection.
    function _topLevel(scene) {
        const selection = scene.selectionModel
        return selection && typeof selection.topLevelSortedSelectedIndexes === "function"
            ? selection.topLevelSortedSelectedIndexes() : []
    }
    function _layersOf(indexes, scene) {
        return indexes.map(index => scene.layers.get(index)).filter(layer => !!layer)
    }
    function _topLevelLayers() {
        const scene = root._scene()
        return scene ? root._layersOf(root._topLevel(scene), scene) : []
    }
    // The one layer of a one-row selection (all rows), or null.
    function _onlySelectedLayer() {
        const scene = root._scene()
        if (!scene)
            return null
        const rows = scene.selectionModel ? scene.selectionModel.selectedIndexes : undefined
        return rows && rows.length === 1 ? scene.layers.get(rows[0]) : null
    }
    // The one top-level selected row, or null.
    function _onlyTopLevelIndex() {
        const scene = root._scene()
        if (!scene)
            return null
        const rows = root._topLevel(scene)
        return rows.length === 1 ? rows[0] : null
    }
    function _onlyTopLevelLayer() {
        const index = root._onlyTopLevelIndex()
        return index ? root._scene().layers.get(index) : null
    }
    function _withController(name, ...args) {
        const controller = root._controller()
        if (controller && typeof controller[name] === "function")
            controller[name](...args)
        else
            console.warn("The layer controller cannot " + name + " yet")
    }

    // Moves the one selected layer so its bounding box lands where
    // `place(b, W, H, x, y)` says, as one undo step.
    function align(description, place) {
        const scene = root._scene()
        const layer = root._onlySelectedLayer()
        if (!scene || !layer)
            return
        const command = layer.createMementoUndoCommand(description)
        const position = place(layer.boundingBox, scene.width, scene.height, layer.x, layer.y)
        layer.x = position.x
        layer.y = position.y
        command.execute()
    }
    function _left(b, x) { return x - b.x }
    function _right(b, W, x) { return (x - b.x) + (W - b.width) }
    function _top(b, y) { return y - b.y }
    function _bottom(b, H, y) { return (y - b.y) + (H - b.height) }
    function _centreX(b, W) { return (W - b.width) / 2 }
    function _centreY(b, H) { return (H - b.height) / 2 }

    function _canFlip(scaleName) {
        const layer = root._onlySelectedLayer()
        return !!layer && layer.hasImplicitSize && layer[scaleName] !== 0
    }
    function _canFit() {
        const layer = root._onlySelectedLayer()
        return !!layer && layer.sceneObjectSource !== undefined && !!layer.sceneObjectSource
            && layer.sceneObjectSource.isResizable !== false && !layer.isEffectivelyLocked
    }
    function canResetCrop() {
        const layer = root._onlyTopLevelLayer()
        if (!layer)
            return false
        const stretch = layer.fitmentMode === Orvo.Item.FitmentMode.Stretch
        const offset = layer.offsetX !== 0 || layer.offsetY !== 0
        if (!layer.hasImplicitWidth && !layer.hasImplicitHeight)
            return offset && stretch
        const widthCropped = !layer.hasImplicitWidth
            || layer.width !== layer.implicitWidth * Math.abs(layer.scaleX)
        const heightCropped = !layer.hasImplicitHeight
            || layer.height !== layer.implicitHeight * Math.abs(layer.scaleY)
        return (widthCropped || heightCropped || offset) && stretch
    }
    function canResetTransform() {
        const layer = root._onlyTopLevelLayer()
        if (!layer)
            return false
        const r = layer.radii
        const rounded = !!r && (r.topLeft || r.topRight || r.bottomLeft || r.bottomRight)
        return (layer.hasImplicitWidth && (layer.implicitWidth !== layer.width || layer.scaleX !== 1))
            || (layer.hasImplicitHeight && (layer.implicitHeight !== layer.height || layer.scaleY !== 1))
            || layer.rotation !== 0 || rounded
    }
    function canGroup() {
        const scene = root._scene()
        if (!scene)
            return false
        const rows = root._topLevel(scene)
        return rows.length > 0 && rows.every(index => index.parent === rows[0].parent)
    }
    function canUngroup() {
        const layer = root._onlyTopLevelLayer()
        return !!layer && layer instanceof Orvo.GroupSceneObject
    }
    // Row r of n under its parent, for the stacking commands; null without
    // one top-level selected row.
    function _stackPosition() {
        const index = root._onlyTopLevelIndex()
        if (!index)
            return null
        const scene = root._scene()
        return { index: index, row: index.row, count: scene.layers.rowCount(index.parent) }
    }
    function canMoveUp() { const p = root._stackPosition(); return !!p && p.count > 0 && p.row > 0 }
    function canMoveDown() { const p = root._stackPosition(); return !!p && p.count > 0 && p.row < p.count - 1 }
    function _moveTo(destination) {
        const p = root._stackPosition()
        if (p)
            root._scene().layers.moveRow(p.index.parent, p.row, p.index.parent, destination(p))
    }
    function _refreshEnabled() {
        group.enabled = root.canGroup()
        ungroup.enabled = root.canUngroup()
        moveUp.enabled = root.canMoveUp()
        moveDown.enabled = root.canMoveDown()
        bringToFront.enabled = root.canMoveUp()
        sendToBack.enabled = root.canMoveDown()
    }

    function moveItems(args) {
        if (!args || args.length !== 3) {
            console.warn("Three arguments are required to run this commandAction.")
            return
        }
        if (!args[0] || args[0].selectedUnlockedItems === undefined) {
            console.warn("First argument should be a valid Orvo.SceneEditor")
            return
        }
        if (args[1] === undefined || args[1] === null || args[1].x === undefined) {
            console.warn("Second argument should be a valid value")
            return
        }
        if (typeof args[2] !== "number") {
            console.warn("Third argument should be a valid value")
            return
        }
        const editor = args[0]
        const direction = args[1]
        const layers = Array.prototype.slice.call(editor.selectedUnlockedItems ?? [])
        if (layers.length === 0)
            return
        // One step, ten with Shift, as one "Move" undo step.
        const step = (args[2] & Qt.ShiftModifier) ? 10 : 1
        const starts = layers.map(layer => Qt.point(layer.x, layer.y))
        SceneManager.translateItems(layers, starts, direction.x * step, direction.y * step,
            !!editor.croppingTarget)
        SceneManager.endTranslateItems()
        if (typeof root.window.restartGuidelinesTimer === "function")
            root.window.restartGuidelinesTimer()
    }

    function revealSource() {
        const layer = root._onlyTopLevelLayer()
        if (!layer || layer.sourceSceneId === undefined || layer.sourceSceneId === "")
            return
        const session = root._session()
        const scene = session.getObjectWithId(layer.sourceSceneId)
        const sourceLayer = layer.sourceItemId ? session.getObjectWithId(layer.sourceItemId) : null
        if (scene && !sourceLayer) {
            if (scene !== session.currentScene)
                session.currentScene = scene
            const model = scene.scenesModel()
            if (!model) {
                console.warn("Scene to reveal has no scenesModel!")
                return
            }
            session.focusedScenesModel = model
            root._app().revealSceneInListView(scene)
        } else if (scene && sourceLayer) {
            root._app().revealSceneObject(sourceLayer)
        }
    }

    readonly property Connections _selectionWatch: Connections {
        target: root._scene() ? root._scene().selectionModel ?? null : null
        ignoreUnknownSignals: true
        function onSelectionChanged() { root._refreshEnabled() }
    }
    readonly property Connections _layersWatch: Connections {
        target: root._scene() ? root._scene().layers ?? null : null
        ignoreUnknownSignals: true
        function onRowsMoved() { root._refreshEnabled() }
        function onLayoutChanged() { root._refreshEnabled() }
    }

    readonly property list<QtObject> commands: [
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.toggleVisibility"; text: "Toggle Visible"
            onTriggered: root._withController("toggleVisibility", root._topLevelLayers())
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.toggleLockAction"; text: "Toggle Lock"
            onTriggered: root._withController("toggleLock", root._topLevelLayers())
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.centerObjectOnCanvasAction"; text: "Center"
            onTriggered: root.align("Align center", (b, W, H, x, y) => ({ x: root._centreX(b, W), y: root._centreY(b, H) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectTopLeftOnCanvasAction"; text: "Top Left"
            onTriggered: root.align("Align top left", (b, W, H, x, y) => ({ x: root._left(b, x), y: root._top(b, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectTopRightOnCanvasAction"; text: "Top Right"
            onTriggered: root.align("Align top right", (b, W, H, x, y) => ({ x: root._right(b, W, x), y: root._top(b, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectBottomRightOnCanvasAction"; text: "Bottom Right"
            onTriggered: root.align("Align bottom right", (b, W, H, x, y) => ({ x: root._right(b, W, x), y: root._bottom(b, H, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectBottomLeftOnCanvasAction"; text: "Bottom Left"
            onTriggered: root.align("Align bottom left", (b, W, H, x, y) => ({ x: root._left(b, x), y: root._bottom(b, H, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectCenterLeftOnCanvasAction"; text: "Center Left"
            onTriggered: root.align("Align center left", (b, W, H, x, y) => ({ x: root._left(b, x), y: root._centreY(b, H) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectCenterRightOnCanvasAction"; text: "Center Right"
            onTriggered: root.align("Align center right", (b, W, H, x, y) => ({ x: root._right(b, W, x), y: root._centreY(b, H) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectCenterTopOnCanvasAction"; text: "Center Top"
            onTriggered: root.align("Align center top", (b, W, H, x, y) => ({ x: root._centreX(b, W), y: root._top(b, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.alignObjectCenterBottomOnCanvasAction"; text: "Center Bottom"
            onTriggered: root.align("Align center bottom", (b, W, H, x, y) => ({ x: root._centreX(b, W), y: root._bottom(b, H, y) }))
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.flipObjectHorizontallyAction"; text: "Flip Horizontal"
            enabled: root._canFlip("scaleX")
            onTriggered: { if (root._canFlip("scaleX")) root._onlySelectedLayer().flipHorizontally() }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.flipObjectVerticallyAction"; text: "Flip Vertical"
            enabled: root._canFlip("scaleY")
            onTriggered: { if (root._canFlip("scaleY")) root._onlySelectedLayer().flipVertically() }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"; text: "Delete Selection"
            onTriggered: { const scene = root._scene(); if (scene) root._withController("removeSelectedSceneObjects", scene) }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.fitToCanvasAction"; text: "Fit To Canvas"
            enabled: root._canFit()
            onTriggered: { if (root._canFit()) root._onlySelectedLayer().fitToCanvas() }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.stretchToCanvasAction"; text: "Stretch To Canvas"
            enabled: root._canFit()
            onTriggered: { if (root._canFit()) root._onlySelectedLayer().stretchToCanvas() }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.resetCropAction"; text: "Reset Crop"
            enabled: root.canResetCrop()
            onTriggered: { const layer = root._onlyTopLevelLayer(); if (layer) layer.resetCrop() }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.resetTransformAction"; text: "Reset Transform"
            enabled: root.canResetTransform()
            onTriggered: { const layer = root._onlyTopLevelLayer(); if (layer) layer.resetTransform() }
        },
        CommandAction {
            id: group
            commandID: "orvo.sceneEditor.sceneObject.groupSelectionAction"; text: "Group selection"
            onTriggered: { if (root.canGroup()) root._withController("groupSelectedSceneObjects", root._scene()) }
        },
        CommandAction {
            id: ungroup
            commandID: "orvo.sceneEditor.sceneObject.ungroupSelectionAction"; text: "Ungroup"
            onTriggered: { if (root.canUngroup()) root._withController("ungroupSelectedSceneObjects", root._scene()) }
        },
        CommandAction {
            commandID: "orvo.sceneObject.moveItemAction"; text: "Move The Object On Canvas"
            onTriggered: root.moveItems(args)
        },
        CommandAction {
            id: moveUp
            commandID: "orvo.sceneObject.moveUpAction"; text: "Move Up"
            onTriggered: { if (root.canMoveUp()) root._moveTo(p => Math.max(p.row - 1, 0)) }
        },
        CommandAction {
            id: moveDown
            commandID: "orvo.sceneObject.moveDownAction"; text: "Move Down"
            onTriggered: { if (root.canMoveDown()) root._moveTo(p => Math.min(p.row + 2, p.count)) }
        },
        CommandAction {
            id: bringToFront
            commandID: "orvo.sceneObject.bringToFrontAction"; text: "Bring To Front"
            onTriggered: { if (root.canMoveUp()) root._moveTo(p => 0) }
        },
        CommandAction {
            id: sendToBack
            commandID: "orvo.sceneObject.sendToBackAction"; text: "Send To Back"
            onTriggered: { if (root.canMoveDown()) root._moveTo(p => p.count) }
        },
        CommandAction {
            commandID: "orvo.sceneObject.duplicateAction"; text: "Duplicate"
            onTriggered: {
                const layer = root._onlyTopLevelLayer()
                if (layer && layer instanceof Orvo.SceneObject)
                    root._withController("duplicate", layer)
            }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObjects.showAllAction"; text: "Show All"
            onTriggered: root._withController("setVisibility", root._topLevelLayers(), true)
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObjects.hideAllAction"; text: "Hide All"
            onTriggered: root._withController("setVisibility", root._topLevelLayers(), false)
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObjects.lockAllAction"; text: "Lock All"
            onTriggered: root._withController("setLock", root._topLevelLayers(), true)
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObjects.unlockAllAction"; text: "Unlock All"
            onTriggered: root._withController("setLock", root._topLevelLayers(), false)
        },
        CommandAction {
            commandID: "orvo.sceneObject.revealDuplicatorSourceAction"; text: "Reveal source"
            onTriggered: root.revealSource()
        }
    ]
}
