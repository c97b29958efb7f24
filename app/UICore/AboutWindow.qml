import QtQuick
import QtQuick.Controls
import Orvo as Orvo

// The application's name and version.
// For now a popup with the version text: no credits or links yet.
Popup {
    id: root

    anchors.centerIn: parent
    modal: true
    margins: 0

    contentItem: Column {
        spacing: 8
        Label {
            text: "Orvo Studio"
            font.pixelSize: 20
        }
        Label {
            objectName: "versionLabel"
            text: Orvo.App.versionString
            textFormat: Text.PlainText
        }
    }
}
