import QtQuick
import QtQuick.Controls
import Orvo.SceneEditor.Keybindings
import Orvo.UICore as Ui

// The editor's working area between the top and bottom bars: the left panel
// column (layers above the scene lists), the centre column (the canvas area
// above the mixer row) and the right sidebar. The left column and the
// sidebar trade places with the context key `swapPanels`; panel sizes are
// stored when the user releases a handle, not while dragging.
Ui.SplitView {
    id: root

    required property Item workspace

    readonly property QtObject _session: root.workspace._session
    readonly property QtObject _settings: root.workspace.settings
    readonly property Item canvasArea: canvasArea
    readonly property Item sceneObjectListView: sceneObjectListView
    readonly property Item scenesListView: scenesListView
    readonly property Item mixerView: mixerView
    readonly property Item rightSidebar: rightSidebarContainer
    // The three items stand in swapped order.
    property bool syncPanelPosition: false

    // Brings the order of the three items into line with `swapPanels`; the
    // same two moves swap and swap back.
    function swapPanels() {
        if (root.count < 3 || root.syncPanelPosition === ContextKeys.swapPanels)
            return
        if (root.itemAt(2)) {
            root.moveItem(2, 0)
            if (root.itemAt(1))
                root.moveItem(1, 2)
        }
        root.syncPanelPosition = ContextKeys.swapPanels
    }

    objectName: "mainSplitView"
    orientation: Qt.Horizontal

    Component.onCompleted: root.swapPanels()

    Connections {
        target: ContextKeys
        function onSwapPanelsChanged() { root.swapPanels() }
    }

    onResizingChanged: {
        if (root.resizing)
            return
        root._settings.layerPanelWidth = leftItems.width
        const tabItem = root.rightSidebar.tabItem ?? null
        if (!root.rightSidebar.visible || !tabItem || !tabItem._canResize)
            return
        switch (root._settings.rhsTabIndex) {
        case root.workspace._chatTabIndex: root._settings.chatPanelWidth = root.rightSidebar.width; break
        case root.workspace._streamManagerTabIndex: root._settings.streamManagerPanelWidth = root.rightSidebar.width; break
        case root.workspace._vorrelTabIndex: root._settings.vorrelPanelWidth = root.rightSidebar.width; break
        }
    }

    Ui.SplitView {
        id: leftItems
        objectName: "leftItems"
        orientation: Qt.Vertical
        SplitView.preferredWidth: root._settings.layerPanelWidth
        SplitView.minimumWidth: root.workspace._leftPanelMinWidth
        SplitView.maximumWidth: root.workspace._leftPanelMaxWidth

        onResizingChanged: {
            if (!leftItems.resizing && leftItems.height > 0)
                root._settings.layerPanelRatio = sceneObjectListView.height / leftItems.height
        }

        SceneObjectListView {
            id: sceneObjectListView
            visible: !root._session?.showSceneSwitcher
            scene: root._session?.focusedScene ?? null
            canvasOrientation: GlobalState.focusedCanvasOrientation
            canvasSelectionColor: GlobalState.focusedCanvasColor
            dockPanel: root.rightSidebar
            SplitView.minimumHeight: 300
            implicitHeight: root._settings.layerPanelRatio * leftItems.height
        }

        ScenesListView {
            id: scenesListView
            title: qsTr("Scenes")
            scenesModel: root._session?.scenes ?? null
            showTemplatesTab: true
            SplitView.minimumHeight: 300
            implicitHeight: (1 - root._settings.layerPanelRatio) * leftItems.height
                * (root.workspace._officialBuild ? 1 : 0.5)
            onChangeCurrentSceneRequested: scene => {
                if (root._session)
                    root._session.currentScene = scene
            }
        }

        ScenesListView {
            objectName: "portraitScenesListView"
            title: qsTr("Portrait Scenes")
            scenesModel: root._session?.verticalScenesModel ?? null
            visible: !root.workspace._officialBuild && !!root._session?.verticalCanvasEnabled
            SplitView.minimumHeight: 300
            implicitHeight: (1 - root._settings.layerPanelRatio) * leftItems.height / 2
        }
    }

    Item {
        SplitView.fillWidth: true
        SplitView.minimumWidth: 2 * root.workspace.minToolWindowSize

        Ui.SplitView {
            id: centerItems
            objectName: "centerItems"
            anchors.fill: parent
            orientation: Qt.Vertical

            onResizingChanged: {
                if (!centerItems.resizing && !root._settings.mixerViewCollapsed)
                    root._settings.mixPanelHeight = bottomCenterItems.height
            }

            EditorCanvasArea {
                id: canvasArea
                objectName: "viewportSplitContainer"
                workspace: root.workspace
                SplitView.fillHeight: true
            }

            Item {
                id: bottomCenterItems
                objectName: "bottomCenterItems"
                readonly property bool collapsed: root._settings.mixerViewCollapsed
                implicitHeight: root.workspace.defaultWindowSize
                SplitView.preferredHeight: bottomCenterItems.collapsed
                    ? root.workspace._audioMixerPanelCollapsedHeight : root._settings.mixPanelHeight
                SplitView.minimumHeight: bottomCenterItems.collapsed
                    ? root.workspace._audioMixerPanelCollapsedHeight : root.workspace._audioMixerPanelDefaultHeight
                SplitView.maximumHeight: bottomCenterItems.collapsed
                    ? root.workspace._audioMixerPanelCollapsedHeight : root.workspace._audioMixerPanelMaxHeight

                MixerView {
                    id: mixerView
                    anchors.fill: parent
                    collapsed: bottomCenterItems.collapsed
                    onProposeCollapseChanged: proposed => { root._settings.mixerViewCollapsed = proposed }
                }
            }
        }
    }

    // The right sidebar's place. For now it stays empty and hidden: there
    // are no sidebar panels yet.
    Item {
        id: rightSidebarContainer
        objectName: "rightSidebarContainer"
        // The panel of the selected tab, or null.
        property Item tabItem: null
        visible: false
        SplitView.preferredWidth: 300
    }
}
