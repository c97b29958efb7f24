import QtQuick
import QtQuick.Controls

// A developer tool window listing the browser devices and their consumers.
// Least form: the tool window with its title; the device list comes with the
// developer and diagnostics windows.
Window {
    id: root

    title: "Browser Devices"
    flags: Qt.Tool
    width: 640
    height: 360
    color: "#333"
}
