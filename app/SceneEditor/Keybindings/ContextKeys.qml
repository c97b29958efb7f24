pragma Singleton
import QtQml
import Orvo as Orvo

// Facts about where the user is working, which key binding conditions, the
// editor's key handling and the dialogs read. Each writable key is set by
// the view that owns it (the canvases, the layer list, the effects list,
// the settings and go-live review dialogs, the replay layer); `swapPanels`
// starts from the stored layout choice and is written by the layout page.
QtObject {
    id: root

    // The session's outputs, handed in by the editor when it starts; while
    // null, nothing streams.
    property QtObject outputsController: null
    readonly property bool isStreaming: !!root.outputsController && !!root.outputsController.isStreaming

    property bool isHorizontalCanvasFocused: false
    property bool isVerticalCanvasFocused: false
    readonly property bool isACanvasFocused: root.isHorizontalCanvasFocused || root.isVerticalCanvasFocused
    property bool replayClipLayerIsPresent: false
    property bool isSceneObjectListViewFocused: false
    property bool isSettingsDialogVisible: false
    property bool isGoLiveReviewDialogVisible: false
    property bool isEffectsListFocused: false
    property bool swapPanels: root._settings.swapPanels

    // Shares its key with the editor's own settings, which store every
    // change of `swapPanels`.
    readonly property Orvo.Settings _settings: Orvo.Settings {
        category: "sceneEditor"
        property bool swapPanels: false
    }
}
