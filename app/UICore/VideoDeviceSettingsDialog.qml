import QtQuick
import QtQuick.Controls

// The settings window of one camera layer's device (format, controls).
// For now the window for its layer, shown on a tab: it shows no formats or
// controls yet, and hiding it does not end an editing session.
Window {
    id: root

    property QtObject sceneObject: null
    // The tab shown, by index; -1 before the window first opens.
    property int currentTab: -1

    // Shows the window on `initialTab`, also when it is shown already.
    function open(initialTab) {
        root.currentTab = initialTab
        root.show()
        root.raise()
    }

    // Keeps the live edits and closes.
    function accept() { root.close() }

    title: qsTr("Camera Settings")
    width: 560
    height: 480
    color: "#1b1b1f"
}
