import QtQuick
import QtQuick.Controls

// A window with the frame statistics of the capture devices.
// For now the window, opened by open() and announcing closed() when it goes
// away: it shows no statistics yet.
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
