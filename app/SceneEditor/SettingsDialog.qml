import QtQuick
import QtQuick.Controls
import Orvo.SceneEditor.Keybindings

// The settings window: general, audio, outputs, privacy and the rest, one
// tab each.
// For now a window that opens on a tag and remembers it. It has no pages
// yet, does not scroll to the section after "#", and records neither
// "settingsOpened" nor "outputSettingsOpened".
Window {
    id: root

    // Its first page is loaded and nothing loads in the background. No page
    // loads in the background yet, so it is ready at once; the pages will
    // clear it while they load.
    property bool readyForOpen: true
    // While the sign-in view shows, the dialog stays closed.
    property bool authViewVisible: false
    // The tab of the last open request, before any "#".
    property string currentTab: ""
    property string currentOutputId: ""

    function openTab(tag, props) {
        if (root.authViewVisible)
            return
        root.currentTab = String(tag).split("#")[0]
        root.currentOutputId = ""
        root.show()
        root.raise()
    }

    function openOutputSettings(outputId, props) {
        if (root.authViewVisible)
            return
        root.currentOutputId = outputId
        root.show()
        root.raise()
    }

    onAuthViewVisibleChanged: if (root.authViewVisible) root.close()

    // The go-live review dialog and this one exclude each other: the one
    // opened last stays.
    Binding {
        target: ContextKeys
        property: "isSettingsDialogVisible"
        value: root.visible
    }
    Connections {
        target: ContextKeys
        function onIsGoLiveReviewDialogVisibleChanged() {
            if (ContextKeys.isGoLiveReviewDialogVisible && root.visible)
                root.close()
        }
    }

    title: qsTr("Settings")
    width: 900
    height: 640
    color: "#1b1b1f"
}
