import QtQuick
import QtQuick.Controls

// A developer tool window showing the audio capture devices and their
// levels.
// For now the tool window with its title: it lists no devices yet.
Window {
    id: root

    title: "Capture Audio"
    flags: Qt.Tool
    width: 640
    height: 360
    color: "#333"
}
