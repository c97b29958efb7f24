import QtQuick
import QtCore
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings
import Orvo.Theme
import "WorkspaceVersion.js" as WorkspaceVersion

// The editor: the body of the main window under its menu bar. Its root holds
// what the panels share: the layout constants, the persisted layout
// ("sceneEditor" settings), the go-live review dialog's loader and the key
// handling that the panels' unaccepted key presses reach, which turns them
// into chords for the keybinding service after handling deletion, nudging,
// crops and zoom itself. It gives every landscape scene a switch command.
//
// The canvas views, their editing state and the view-state singleton are
// handed in (`canvasViewComponent`, `canvasControllerComponent`,
// `sceneEditorViewState`); until the canvas views exist, stand-ins that
// draw no canvas take their place.
// For now it has no right sidebar panels, gutter, docked web views, cards,
// overlays, achievements or failure dialogs: the four card requests are only
// remembered in `shownCard`.
FocusScope {
    id: sceneEditor

    // The session the editor shows; null means the process's `Session`.
    property QtObject session: null
    // While an overlay covers the workspace its docked web views go down.
    property bool loginOverlayActive: false
    property bool onboardingOverlayActive: false
    // The card last asked for: "whatsNew", "vorrelOnboarding",
    // "achievements", "achievementPrompt", or "" for none.
    property string shownCard: ""

    // A canvas view (required `controller`, `sceneRenderer`,
    // `selectionColor`; offering `scene`, `sceneEditorViewControl`), the
    // editing state each view gets (with `scene`, `croppingTarget`,
    // `applyCrop()`, `cancelCrop()`), and the view state whose `focusedView`
    // the canvases set.
    property Component canvasViewComponent: placeholderViewComponent
    property Component canvasControllerComponent: placeholderControllerComponent
    property QtObject sceneEditorViewState: placeholderViewState

    readonly property int minToolWindowSize: 100
    readonly property int defaultWindowSize: 200
    readonly property real _leftPanelMinWidth: 152
    readonly property real _leftPanelMaxWidth: 280
    readonly property real _canvasMinimumWidth: 64
    readonly property real _audioMixerPanelDefaultHeight: 345
    readonly property real _audioMixerPanelMaxHeight: 417
    readonly property int _audioMixerPanelCollapsedHeight: 42
    readonly property int _vorrelTabIndex: 0
    readonly property int _inspectorTabIndex: 1
    readonly property int _chatTabIndex: 2
    readonly property int _streamManagerTabIndex: 3

    readonly property QtObject _session: sceneEditor.session ?? Orvo.Session
    readonly property QtObject _viewState: sceneEditor.sceneEditorViewState
    readonly property bool _officialBuild: Orvo.App.isOfficialBuild
    readonly property color _viewportBackgroundColor: Orvo.App.viewportBackgroundColor ?? "#131313"
    readonly property bool _showDockWebViews: !!Orvo.App.allowWebView && !sceneEditor.loginOverlayActive
        && !sceneEditor.onboardingOverlayActive
    readonly property string _exportSessionPath:
        StandardPaths.writableLocation(StandardPaths.DocumentsLocation).toString()
    readonly property url _feedbackLink: "https://orvostudio.com/feedback"
    readonly property bool hasAppVersionChanged: WorkspaceVersion.isFeatureUpdate(
        String(sceneEditor._session?.userPrefs?.lastAppVersion ?? ""), String(Orvo.App.fullVersionString))
    // The move command, looked up on the first arrow key that needs it.
    property QtObject moveItemAction: null

    readonly property alias settings: settings
    readonly property alias goLiveReviewDialogLoader: goLiveReviewDialogLoader
    readonly property Item topBar: topbar
    readonly property Item bottomBar: bottomBar
    readonly property Item mainSplitView: mainSplitView

    function openWhatsNewCard() { sceneEditor.shownCard = "whatsNew" }
    function openVorrelOnboardingCard(forced) { sceneEditor.shownCard = "vorrelOnboarding" }
    function openAchievementsDialog(openedFrom) { sceneEditor.shownCard = "achievements" }
    function openAchievementPrompt() { sceneEditor.shownCard = "achievementPrompt" }

    // A key press no control inside accepted: deleting, nudging, crops,
    // the scene switcher and zoom are handled here while a canvas view is
    // focused; every other chord goes to the keybinding service.
    function _handleKey(event) {
        const chord = KeybindingResolver.pressEventKbEvaluation(event)
        if (!sceneEditor._officialBuild)
            KeybindingService.logKbChord(chord)
        const view = sceneEditor._viewState.focusedView
        if (view) {
            if (ContextKeys.isACanvasFocused || ContextKeys.isSceneObjectListViewFocused) {
                if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) {
                    sceneEditor._triggerLayerCommand("orvo.sceneEditor.sceneObject.removeSelectedSceneObjects")
                    return
                }
                // An arrow alone or with Shift alone.
                const direction = sceneEditor._nudges[chord.startsWith("Shift+") ? chord.substring(6) : chord]
                if (direction) {
                    if (!sceneEditor.moveItemAction)
                        sceneEditor.moveItemAction = CommandRegistry.getCommandByName("orvo.sceneObject.moveItemAction")
                    if (sceneEditor.moveItemAction)
                        sceneEditor.moveItemAction.triggerWithArgs([view.controller, direction, event.modifiers])
                    else
                        console.info("Moving layers with the keyboard is not available in this build.")
                    return
                }
            }
            const cropping = !!view.controller?.croppingTarget
            if (event.modifiers === Qt.NoModifier) {
                if (cropping && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                    view.controller.applyCrop()
                    event.accepted = true
                } else if (cropping && event.key === Qt.Key_Escape) {
                    view.controller.cancelCrop()
                    event.accepted = true
                    return
                } else if (event.key === Qt.Key_Tab && !!sceneEditor._session?.userPrefs?.features?.radialSceneSwitcher) {
                    sceneEditor._session.showSceneSwitcher = !sceneEditor._session.showSceneSwitcher
                    event.accepted = true
                }
            } else if (event.modifiers & Qt.ControlModifier) {
                const control = view.sceneEditorViewControl
                if (event.key === Qt.Key_Minus) {
                    control.zoomOut()
                    event.accepted = true
                } else if (event.key === Qt.Key_Equal) {
                    control.zoomIn()
                    event.accepted = true
                } else if (event.key === Qt.Key_0) {
                    control.fitCanvas()
                    event.accepted = true
                }
            }
        }
        KeybindingService.keyBindingChordLookup(chord)
    }

    readonly property var _nudges: ({
        "\u2191": Qt.point(0, -1), "\u2193": Qt.point(0, 1), "\u2190": Qt.point(-1, 0), "\u2192": Qt.point(1, 0)
    })

    // Layer commands of the main window that this build may not have yet.
    function _triggerLayerCommand(id) {
        const command = CommandRegistry.getCommandByName(id)
        if (command)
            command.trigger()
        else
            console.info("The command " + id + " is not available in this build.")
    }

    objectName: "scene"

    Keys.onPressed: event => sceneEditor._handleKey(event)

    Component.onCompleted: {
        ContextKeys.outputsController = Qt.binding(() => sceneEditor._session?.outputs ?? null)
        KeybindingsRegistry.userKeybindingsModel = Qt.binding(() => sceneEditor._session?.userPrefs?.keyBindings ?? null)
    }

    Orvo.Settings {
        id: settings
        category: "sceneEditor"
        property bool swapPanels: false
        property bool newAchievementPending: false
        property string newAchievementEarnedAfter: ""
        property string newAchievementSource: ""
        property bool newAchievementDotsSeen: true
        property int rhsTabIndex: 0
        property bool rhsTabMigratedV2: false
        property int layerPanelWidth: sceneEditor._leftPanelMaxWidth
        property int chatPanelWidth: 300
        property int streamManagerPanelWidth: 300
        property int vorrelPanelWidth: 500
        property int mixPanelHeight: sceneEditor._audioMixerPanelDefaultHeight
        property real verticalCanvasRatio: 9 / (16 + 9)
        property real layerPanelRatio: 0.5
        property string whatsNewSeenThrough: ""
        property bool showReorderAudioTrackHint: true
        property bool mixerViewCollapsed: false
        property bool vorrelOnboardingCardDismissed: false
    }

    Connections {
        target: ContextKeys
        function onSwapPanelsChanged() { settings.swapPanels = ContextKeys.swapPanels }
    }

    Connections {
        target: sceneEditor._session?.userPrefs?.features ?? null
        ignoreUnknownSignals: true
        function onRadialSceneSwitcherChanged() {
            if (!sceneEditor._session.userPrefs.features.radialSceneSwitcher && sceneEditor._session.showSceneSwitcher)
                sceneEditor._session.showSceneSwitcher = false
        }
    }

    Connections {
        target: sceneEditor._session?.userPrefs ?? null
        ignoreUnknownSignals: true
        function onHorizontalSceneSizeChanged() {
            Qt.callLater(() => mainSplitView.canvasArea.sceneEditorView?.sceneEditorViewControl?.fitCanvas())
        }
    }

    Binding {
        target: GlobalState
        property: "focusedScenesModel"
        value: sceneEditor._session?.focusedScenesModel ?? null
    }
    Binding {
        target: GlobalState
        property: "verticalScenesModel"
        value: sceneEditor._session?.verticalScenesModel ?? null
    }

    EditorTopBar {
        id: topbar
        workspace: sceneEditor
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }

    EditorMainSplitView {
        id: mainSplitView
        workspace: sceneEditor
        anchors { left: parent.left; right: parent.right; top: topbar.bottom; bottom: bottomBar.top }
    }

    EditorBottomBar {
        id: bottomBar
        workspace: sceneEditor
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    }

    SceneSwitchCommands {
        active: !!Orvo.App.globalHotkeysEnabled
        session: sceneEditor._session
    }

    Loader {
        id: goLiveReviewDialogLoader
        objectName: "goLiveReviewDialogLoader"

        property bool dialogRequested: false

        function open() {
            goLiveReviewDialogLoader.dialogRequested = true
            goLiveReviewDialogLoader.item?.showAndCenter()
        }

        active: goLiveReviewDialogLoader.dialogRequested && !!sceneEditor._session?.isInitialized
        asynchronous: false
        sourceComponent: GoLiveReviewDialog {
            session: sceneEditor._session
            transientParent: sceneEditor.Window.window
            onGoLiveRequested: {
                const command = CommandRegistry.getCommandByName("orvo.toggleStreamingAction")
                if (command)
                    command.trigger()
            }
            // Never unloaded from inside the window's own visibility
            // handler.
            onVisibleChanged: {
                if (!visible)
                    Qt.callLater(() => { goLiveReviewDialogLoader.dialogRequested = false })
            }
        }
    }

    Component {
        id: placeholderViewComponent
        CanvasViewPlaceholder {}
    }
    Component {
        id: placeholderControllerComponent
        QtObject {
            property QtObject scene: null
            readonly property QtObject croppingTarget: null
            // The scene's top-level selected layers that are not locked,
            // read again whenever the selection changes.
            readonly property var selectedUnlockedItems: {
                const selection = scene?.selectionModel ?? null
                if (!selection)
                    return []
                selection.selectedIndexes
                return selection.topLevelSortedSelectedItems().filter(layer => !layer.isEffectivelyLocked)
            }
            function applyCrop() {}
            function cancelCrop() {}
        }
    }
    QtObject {
        id: placeholderViewState
        property Item focusedView: null
        readonly property bool canZoomIn: false
        readonly property bool canZoomOut: false
    }
}
