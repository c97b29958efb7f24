import QtQuick
import QtQuick.Controls
import Orvo as Orvo

// The application's name and version.
// Least form: a popup with the version text; the credits and links come with
// the UI popups and dialogs.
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
