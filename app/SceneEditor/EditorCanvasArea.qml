import QtQuick
import QtQuick.Controls
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings
import Orvo.UICore as Ui

// The canvas area of the editor: the landscape canvas and, while the
// session's portrait canvas is on, the portrait canvas to its right, sharing
// the width by the stored ratio. The canvas whose view last gained or lost
// the focus holds the editing focus (the session's focused scene model and
// the view state's `focusedView`); each view tells the context keys whether
// it has the keyboard focus. Declares the default bindings of grouping,
// ungrouping and deleting the selection.
Item {
    id: root

    // The workspace root: its settings, constants, session and the canvas
    // view, controller and view-state it was given.
    required property Item workspace

    readonly property QtObject _session: root.workspace._session
    readonly property Item sceneEditorView: landscapePane.view
    readonly property bool _windows: Qt.platform.os === "windows"
    // While the focused scene has a selection.
    readonly property bool _focusedSceneHasSelection:
        !!root._session?.focusedScene?.selectionModel?.hasSelection

    readonly property list<Orvo.KeyBinding> sceneEditorViewKb: [
        Orvo.KeyBinding {
            commandName: "orvo.sceneEditor.sceneObject.groupSelectionAction"
            shortcut: root._windows ? "Ctrl+G" : "Command+G"
            source: "System"
            when: root._focusedSceneHasSelection
        },
        Orvo.KeyBinding {
            commandName: "orvo.sceneEditor.sceneObject.ungroupSelectionAction"
            shortcut: root._windows ? "Ctrl+U" : "Command+U"
            source: "System"
            when: root._focusedSceneHasSelection
        },
        Orvo.KeyBinding {
            commandName: "orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"
            shortcut: "Delete"
            source: "System"
            editable: false
            when: root._focusedSceneHasSelection
        }
    ]

    // Makes `view` the canvas that holds the editing focus.
    function _takeEditingFocus(scenesModel, view) {
        if (root._session && scenesModel)
            root._session.focusedScenesModel = scenesModel
        root.workspace._viewState.focusedView = view
    }

    implicitWidth: viewportSplit.implicitWidth
    implicitHeight: viewportSplit.implicitHeight

    Ui.SplitView {
        id: viewportSplit
        objectName: "viewportSplit"
        anchors.fill: parent
        orientation: Qt.Horizontal

        Component.onCompleted: {
            for (let i = 0; i < root.sceneEditorViewKb.length; ++i)
                KeybindingsRegistry.registerDefaultKb(root.sceneEditorViewKb[i])
        }

        onResizingChanged: {
            if (!viewportSplit.resizing && root._session?.verticalCanvasEnabled && viewportSplit.count > 1
                && viewportSplit.width > 0)
                root.workspace.settings.verticalCanvasRatio = viewportSplit.itemAt(viewportSplit.count - 1).width
                    / viewportSplit.width
        }

        Rectangle {
            id: landscapePane
            objectName: "landscapePane"
            property Item view: null
            color: root.workspace._viewportBackgroundColor
            SplitView.minimumWidth: root.workspace._canvasMinimumWidth
            SplitView.preferredWidth: root._session?.verticalCanvasEnabled
                ? viewportSplit.width * (1 - root.workspace.settings.verticalCanvasRatio) : viewportSplit.width

            Component.onCompleted: landscapePane.view = root._createView(landscapePane, "mainSceneEditorView",
                () => root._session?.currentScene ?? null, root._session?.sceneRenderer ?? null,
                GlobalState.horizontalColor, () => root._session?.scenes ?? null, "isHorizontalCanvasFocused")
        }
    }

    // A canvas view filling `pane`, with an editing state of its own whose
    // scene follows `scene()`; its focus changes make its canvas the editing
    // one and set its context key.
    function _createView(pane, name, scene, renderer, selectionColor, scenesModel, focusKey) {
        const controller = root.workspace.canvasControllerComponent.createObject(pane)
        controller.scene = Qt.binding(scene)
        const view = root.workspace.canvasViewComponent.createObject(pane, {
            objectName: name,
            controller: controller,
            sceneRenderer: renderer,
            selectionColor: selectionColor,
            width: Qt.binding(() => pane.width),
            height: Qt.binding(() => pane.height)
        })
        view.activeFocusChanged.connect(() => {
            ContextKeys[focusKey] = view.activeFocus
            root._takeEditingFocus(scenesModel(), view)
        })
        return view
    }

    Component {
        id: verticalViewportComponent
        Rectangle {
            id: pane
            objectName: "portraitPane"
            property Item view: null
            readonly property QtObject controller: pane.view?.controller ?? null
            color: root.workspace._viewportBackgroundColor

            Component.onCompleted: pane.view = root._createView(pane, "verticalSceneEditor",
                () => root._session?.verticalScenesModel?.currentScene ?? null,
                root._session?.verticalSceneRenderer ?? null, GlobalState.verticalColor,
                () => root._session?.verticalScenesModel ?? null, "isVerticalCanvasFocused")
        }
    }

    // Switching the portrait canvas on adds its pane; off takes it out and
    // destroys it once the split's relayout is done, whose listeners still
    // hold the pane until then.
    function _syncPortraitPane() {
        if (root._session?.verticalCanvasEnabled) {
            if (viewportSplit.count > 1)
                return
            const pane = verticalViewportComponent.createObject(viewportSplit, {
                "SplitView.minimumWidth": root.workspace._canvasMinimumWidth,
                "SplitView.preferredWidth": Qt.binding(() => viewportSplit.width
                    * root.workspace.settings.verticalCanvasRatio)
            })
            viewportSplit.addItem(pane)
        } else if (viewportSplit.count > 1) {
            const pane = viewportSplit.takeItem(viewportSplit.count - 1)
            if (pane) {
                destroyTimer.panes.push(pane)
                destroyTimer.restart()
            }
        }
    }

    Timer {
        id: destroyTimer
        property var panes: []
        interval: 1
        onTriggered: {
            for (const pane of destroyTimer.panes)
                pane.destroy()
            destroyTimer.panes = []
        }
    }

    Connections {
        target: root._session
        ignoreUnknownSignals: true
        function onVerticalCanvasEnabledChanged() { root._syncPortraitPane() }
    }

    Component.onCompleted: root._syncPortraitPane()
}
