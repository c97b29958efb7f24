import QtQuick
import Orvo as Orvo

// The stack drawn at canvas size inside a canvas view's zoomed anchor: the
// rendered scene at the bottom and the manipulation layer above it.
// The picture of the scene comes from `previewComponent`, made with
// `sceneRenderer`; while none is given the canvas shows only its layers'
// controls over the view's background.
Item {
    id: root

    required property Item sceneEditorView
    required property Item cursorOverrideItem
    required property QtObject sceneRenderer
    required property real viewPortScale
    required property Orvo.SceneEditor sceneEditor
    required property QtObject sceneEditorViewControl
    required property color selectionColor

    // Draws the renderer's latest frame filling the canvas; gets
    // `sceneRenderer` as an initial property.
    property Component previewComponent: null
    // Whose focused scene decides if the resize frame shows, and the App API
    // whose reveals the layer follows; null means the singletons.
    property QtObject session: null
    property QtObject appApi: null
    readonly property bool manipulationHandlesAreActive: manipulatorLayer.resizeHandleActive
        || manipulatorLayer.rotationHandleActive
    readonly property alias sourceManipulatorLayer: manipulatorLayer
    // Factories the floating bar makes its crop animations from.
    readonly property Component propertyAnimComponent: Component { PropertyAnimation {} }
    readonly property Component parallelAnimComponent: Component { ParallelAnimation {} }

    Loader {
        id: scenePreview
        objectName: "scenePreview"
        anchors.fill: parent
        active: !!root.previewComponent
        sourceComponent: root.previewComponent
        onLoaded: {
            if (item.hasOwnProperty("sceneRenderer"))
                item.sceneRenderer = Qt.binding(() => root.sceneRenderer)
        }
    }

    SourceManipulatorLayer {
        id: manipulatorLayer
        anchors.fill: parent
        hideSelectionControls: (root.session ?? Orvo.Session).focusedScene !== root.sceneEditor.scene
        appApi: root.appApi
        selectionColor: root.selectionColor
        sceneEditorView: root.sceneEditorView
        cursorOverrideItem: root.cursorOverrideItem
        sceneEditor: root.sceneEditor
        sceneEditorViewControl: root.sceneEditorViewControl
        viewPortScale: root.viewPortScale
    }
}
