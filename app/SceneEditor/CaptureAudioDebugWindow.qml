import QtQuick
import QtQuick.Controls

// A developer tool window showing the audio capture devices and their
// levels.
// Least form: the tool window with its title; the device list comes with the
// developer and diagnostics windows.
Window {
    id: root

    title: "Capture Audio"
    flags: Qt.Tool
    width: 640
    height: 360
    color: "#333"
}
