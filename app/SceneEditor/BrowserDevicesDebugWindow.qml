import QtQuick
import QtQuick.Controls

// A developer tool window listing the browser devices and their consumers.
// For now the tool window with its title: it lists no devices yet.
Window {
    id: root

    title: "Browser Devices"
    flags: Qt.Tool
    width: 640
    height: 360
    color: "#333"
}
