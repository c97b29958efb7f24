import QtQuick
import QtQuick.Controls

// Invites others to a collaboration room.
// For now a popup naming the room: it sends no invitation yet.
Popup {
    id: root

    required property string roomId

    anchors.centerIn: parent
    modal: true
    margins: 0

    contentItem: Label {
        text: root.roomId
        textFormat: Text.PlainText
    }
}
