import QtQuick
import QtQuick.Controls

// A window with the frame statistics of the capture devices.
// Least form: the window, opened by open() and announcing closed() when it
// goes away; the statistics come with the developer and diagnostics windows.
Window {
    id: root

    signal closed()

    function open() {
        root.show()
        root.raise()
    }

    onVisibleChanged: if (!root.visible) root.closed()

    title: "Capture Device Stats"
    width: 640
    height: 480
    color: "#333"
}
